#include "export/rtf_text.h"

namespace zemat {

void AppendRtfText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') continue;
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (byte > 127) {
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
}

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
