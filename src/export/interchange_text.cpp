/*
 * Builds the quoted text values of DIF and SYLK. One body routine drops CR and LF and, for SYLK,
 * doubles semicolons. It serves both the string-returning helpers and the writers that put a whole
 * DIF value or SYLK cell record straight into room the caller has already made.
 */
#include "export/interchange_text.h"

#include <cstring>

#include "export/byte_set.h"
#include "export/custom_export.h"
#include "export/in_place_text.h"

namespace zemat {
namespace {

// Only SYLK treats the semicolon as special; a DIF body keeps semicolons as they stand.
constexpr ByteSet kDifSpecial("\r\n");
constexpr ByteSet kSylkSpecial("\r\n;");

// The text of a value at `p`, which has room for 2 * text.size() bytes: runs without a special
// byte are copied whole; CR and LF are dropped, a semicolon (SYLK only) is written twice. Returns
// the end.
char* PutQuotedBody(char* p, std::string_view text, const ByteSet& special) {
  if (!special.AnyIn(text)) {
    InPlaceText::CopyBytes(p, text.data(), text.size());
    return p + text.size();
  }
  // Each turn copies the run before the next special byte, skips that byte, and writes it back
  // twice only when it is a semicolon: "a;b\r\n" under SYLK gives a;;b.
  for (size_t at; (at = special.FirstIn(text)) != text.size(); text.remove_prefix(at + 1)) {
    std::memcpy(p, text.data(), at);
    p += at;
    if (text[at] == ';') {
      *p++ = ';';
      *p++ = ';';
    }
  }
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

std::string Quoted(std::string_view text, const ByteSet& special) {
  // Worst case is every byte a doubled semicolon, plus the two quotes; the string is then cut to
  // the real end.
  std::string value(2 * text.size() + 2, '\0');
  value[0] = '"';
  char* end = PutQuotedBody(value.data() + 1, text, special);
  *end++ = '"';
  value.resize(static_cast<size_t>(end - value.data()));
  return value;
}

}  // namespace

std::string InterchangeTitle(const TZorCustomExport& engine) {
  std::string title = engine.ClassName();
  // Only ASCII a to z are raised; other bytes stay as they are.
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return title;
}

std::string DifTextValue(std::string_view text) { return Quoted(text, kDifSpecial); }

char* PutDifValue(char* at, std::string_view text) {
  InPlaceText out(at);
  out.Append(std::string_view("1,0\r\n\"", 6));
  out.SetEnd(PutQuotedBody(out.End(), text, kDifSpecial));
  out.Append(std::string_view("\"\r\n", 3));
  return out.End();
}

std::string SylkTextValue(std::string_view text) { return Quoted(text, kSylkSpecial); }

char* PutSylkRecord(char* at, int x, std::string_view yField, std::string_view text) {
  InPlaceText out(at);
  out.Append(std::string_view("C;X", 3));
  out.AppendNumber(x);
  out.Append(yField);
  out.Append('"');
  out.SetEnd(PutQuotedBody(out.End(), text, kSylkSpecial));
  out.Append(std::string_view("\"\r\n", 3));
  return out.End();
}

}  // namespace zemat
