#include "export/rtf_text.h"

#include "export/byte_set.h"

namespace zemat {

namespace {

constexpr ByteSet kSpecial("\\{}\r\n", true);

// Runs without a special byte are copied whole. `Out` is an OutputSink, an InPlaceText or a
// StringOut.
template <typename Out>
void AppendEscaped(Out& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (!kSpecial.AnyIn(text)) {
    out.Append(text);
    return;
  }
  for (size_t at; (at = kSpecial.FirstIn(text)) != text.size(); text.remove_prefix(at + 1)) {
    out.Append(text.substr(0, at));
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') continue;
    if (byte > 127) {
      const char escaped[4] = {'\\', '\'', kHex[byte >> 4], kHex[byte & 0x0F]};
      out.Append(std::string_view(escaped, 4));
    } else {
      const char escaped[2] = {'\\', c};
      out.Append(std::string_view(escaped, 2));
    }
  }
  out.Append(text);
}

struct StringOut {
  std::string& text;
  void Append(std::string_view bytes) { text += bytes; }
};

}  // namespace

void AppendRtfText(std::string& out, std::string_view text) {
  StringOut sink{out};
  AppendEscaped(sink, text);
}

void AppendRtfText(OutputSink& out, std::string_view text) { AppendEscaped(out, text); }

void AppendRtfText(InPlaceText& out, std::string_view text) { AppendEscaped(out, text); }

long long RtfCellEdge(int k, int cellWidth, int pixelsPerInch) {
  const long long den = pixelsPerInch > 0 ? pixelsPerInch : 96;
  // Worked in integers: the quotient is exact, so a half is a true half.
  const long long num = static_cast<long long>(k) * 100 * cellWidth;
  long long q = num / den;
  long long r = num % den;
  if (r < 0) {  // floor division for a negative width
    --q;
    r += den;
  }
  if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace zemat
