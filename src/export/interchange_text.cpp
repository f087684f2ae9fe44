#include "export/interchange_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "export/byte_set.h"
#include "export/custom_export.h"

namespace zemat {
namespace {

constexpr ByteSet kDifSpecial("\r\n");
constexpr ByteSet kSylkSpecial("\r\n;");

// The text value at `p`, which has room for 2 * text.size() + 2 bytes: runs without a special
// byte are copied whole; CR and LF are dropped, a semicolon (SYLK only) is written twice.
// Returns the end.
char* PutQuoted(char* p, std::string_view text, const ByteSet& special) {
  *p++ = '"';
  for (size_t at; (at = special.FirstIn(text)) != text.size(); text.remove_prefix(at + 1)) {
    std::memcpy(p, text.data(), at);
    p += at;
    if (text[at] == ';') {
      *p++ = ';';
      *p++ = ';';
    }
  }
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = '"';
  return p;
}

std::string Quoted(std::string_view text, const ByteSet& special) {
  std::string value(2 * text.size() + 2, '\0');
  value.resize(static_cast<size_t>(PutQuoted(value.data(), text, special) - value.data()));
  return value;
}

// `head`, the quoted text and CR LF, built in place in the sink; a text too long for the
// sink's buffer goes the long way.
void AppendLine(OutputSink& out, std::string_view head, std::string_view text, const ByteSet& special) {
  const size_t most = head.size() + 2 * text.size() + 4;
  if (most > OutputSink::kCapacity) {
    out.Append(head);
    out.Append(Quoted(text, special));
    out.Append(std::string_view("\r\n", 2));
    return;
  }
  char* const start = out.Room(most);
  char* p = start;
  std::memcpy(p, head.data(), head.size());
  p = PutQuoted(p + head.size(), text, special);
  *p++ = '\r';
  *p++ = '\n';
  out.Commit(static_cast<size_t>(p - start));
}

}  // namespace

std::string InterchangeTitle(const TZorCustomExport& engine) {
  std::string title = engine.ClassName();
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return title;
}

std::string DifTextValue(std::string_view text) { return Quoted(text, kDifSpecial); }

void AppendDifValue(OutputSink& out, std::string_view text) { AppendLine(out, "1,0\r\n", text, kDifSpecial); }

std::string SylkTextValue(std::string_view text) { return Quoted(text, kSylkSpecial); }

void AppendSylkRecord(OutputSink& out, int x, std::string_view yField, std::string_view text) {
  char head[64] = "C;X";
  char* end = std::to_chars(head + 3, head + 16, x).ptr;
  const size_t y = std::min(yField.size(), sizeof head - static_cast<size_t>(end - head));
  std::memcpy(end, yField.data(), y);
  AppendLine(out, std::string_view(head, static_cast<size_t>(end - head) + y), text, kSylkSpecial);
}

}  // namespace zemat
