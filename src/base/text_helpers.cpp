/*
 * Small text utilities with no shared state. They cover number formatting with blank or zero
 * padding, and half-away-from-zero rounding with a decimal comma. They also cover lenient number
 * parsing that skips leading junk and yields 0 for anything unreadable, Windows-1252 upper-casing,
 * trimming and clamping, and 1-based substring, character and field access. FloatToStrDec builds
 * on FixedHalfAway, and StrToIntLoose upper-cases hex digits through UpperGerman.
 */
#include "base/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace zemat {

std::string IntToStrWidth(int64_t v, int width) {
  std::string s = std::to_string(v);
  // Blanks go in front, and a text already as wide or wider stays whole: 42 with width 5 gives "
  // 42".
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string IntToStrZero(int64_t v, int width) {
  std::string s = IntToStrWidth(v, width);
  // 7 with width 3 gives "007".
  for (char& c : s)
    if (c == ' ') c = '0';
  return s;
}

std::string PadTo3(std::string_view text) {
  // An empty text gets two zeros only: the instruments' counters are never empty in practice.
  const size_t zeros = text.size() == 2 ? 1 : (text.size() < 2 ? 2 : 0);
  std::string out(zeros, '0');
  out.append(text);
  return out;
}

namespace {

// Fixed-point text of x with `decimals` digits, rounded half away from zero on the
// 18-significant-digit decimal form of x (so 12.5 gives 13 and 0.05 gives 0.1 although
// neither is exact in binary).
std::string FixedHalfAway(long double x, int decimals) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(x);
  char buf[64];
  // 17 digits after the point give 18 significant digits, so 12.5 becomes
  // "1.25000000000000000e+01".
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  std::string_view sci(buf, res.ptr - buf);  // d.ddddddddddddddddde[+-]xx
  const auto epos = sci.find('e');
  std::string digits = "0";  // a leading zero absorbs a carry out of the first digit
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+'), sci.data() + sci.size(), exponent);
  // digits[0] now stands for 10^(exponent+1).
  const int intDigits = exponent + 2;  // digits before the decimal point
  const int keep = intDigits + decimals;
  // The value is too small to reach the last kept place: 0.0004 with 1 decimal gives "0.0".
  if (keep < 0) {
    digits.assign(1, '0');
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    // The carry runs left through nines and stops at the leading zero at the latest: 99.96 with 1
    // decimal becomes "100.0".
    for (int i = keep - 1; up && i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
  }
  // Build the integer and fraction parts from the kept digits.
  auto digitAt = [&](int i) { return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[i] : '0'; };
  std::string intPart;
  for (int i = 0; i < intDigits; ++i) intPart += digitAt(i);
  const auto firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
  std::string frac;
  for (int i = 0; i < decimals; ++i) frac += digitAt(intDigits + i);
  // A value that rounds to zero loses its sign, so -0.04 with 1 decimal gives "0.0", not "-0.0".
  const bool zero = intPart == "0" && frac.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !zero) ? "-" : "";
  out += intPart;
  if (decimals > 0) out += "." + frac;
  return out;
}

}  // namespace

std::string FloatToStrDec(int width, int decimals, long double x) {
  std::string s = FixedHalfAway(x, decimals);
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  // The padded text is cut to 30 characters before the point becomes a comma. Width 6, 1 decimal
  // and 3.25 give "   3,3".
  if (s.size() > 30) s.resize(30);
  const auto point = s.find('.');
  if (point != std::string::npos) s[point] = ',';
  return s;
}

int32_t StrToIntLoose(std::string_view text) {
  const auto dollar = text.find('$');
  if (dollar != std::string_view::npos) {
    const std::string upper = UpperGerman(text.substr(dollar + 1));
    // Only the hex run right after '$' counts, so "$1Fz" reads 31. An empty run or a value above
    // 32 bits reads 0.
    size_t n = 0;
    while (n < upper.size() && ((upper[n] >= '0' && upper[n] <= '9') || (upper[n] >= 'A' && upper[n] <= 'F'))) ++n;
    if (n == 0) return 0;
    uint64_t value = 0;
    auto res = std::from_chars(upper.data(), upper.data() + n, value, 16);
    if (res.ec != std::errc() || value > 0xFFFFFFFFull) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(value));  // $FFFFFFFF reads as -1
  }
  // Junk before the first digit or minus sign is skipped, so "x-12y" reads -12. A minus with no
  // digit after it, or a value beyond int32, reads 0.
  size_t start = 0;
  while (start < text.size() && text[start] != '-' && !(text[start] >= '0' && text[start] <= '9')) ++start;
  if (start == text.size()) return 0;
  size_t end = start + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  int32_t value = 0;
  auto res = std::from_chars(text.data() + start, text.data() + end, value, 10);
  if (res.ec != std::errc() || res.ptr != text.data() + end) return 0;
  return value;
}

double StrToFloatLoose(std::string_view text) {
  auto accepted = [](char c) { return c == ',' || c == '.' || (c >= '0' && c <= '9'); };
  // A minus is accepted only as the first character. After it, digits, commas and points are
  // collected with commas turned into points, so "T=12,5 C" reads 12.5. "1.2.3" reads 0 because
  // the parse stops before the end.
  size_t start = 0;
  while (start < text.size() && !(accepted(text[start]) || text[start] == '-')) ++start;
  if (start == text.size()) return 0;
  std::string piece(1, text[start] == ',' ? '.' : text[start]);
  for (size_t i = start + 1; i < text.size() && accepted(text[i]); ++i) piece += text[i] == ',' ? '.' : text[i];
  double value = 0;
  auto res = std::from_chars(piece.data(), piece.data() + piece.size(), value, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != piece.data() + piece.size()) return 0;
  return value;
}

std::string UpperGerman(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // Only ASCII letters and ä, ö and ü in Windows-1252 are raised; ß and other accented letters
    // stay as they are.
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
    else if (b == 0xE4) c = static_cast<char>(0xC4);  // ä
    else if (b == 0xF6) c = static_cast<char>(0xD6);  // ö
    else if (b == 0xFC) c = static_cast<char>(0xDC);  // ü
  }
  return out;
}

bool HasNonBlank(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string TrimControls(std::string_view text) {
  // Every byte up to 32 counts as junk; the cast keeps bytes from 0x80 out of that test even where
  // char is signed.
  auto isJunk = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t first = 0, last = text.size();
  while (first < last && isJunk(text[first])) ++first;
  while (last > first && isJunk(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

int64_t ClampInt(int64_t value, int64_t low, int64_t high) {
  // With low above high the result is low, since that check comes last.
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

double ClampFloat(double value, double low, double high) {
  // NaN compares false with both bounds, so it is mapped to low explicitly.
  if (std::isnan(value)) return low;
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

std::string ByteToHex(uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::string AddBackslash(std::string_view text) {
  std::string out(text);
  // An empty text stays empty, without a backslash.
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

std::string NextField(std::string_view text, int& pos, FieldEnd end) {
  const int length = static_cast<int>(text.size());
  // Positions are 1-based. For "a;b" from position 1 this gives "a" with pos 3, then "b" with pos
  // 4 for FamilyA or 5 otherwise.
  if (pos < 1) pos = 1;
  std::string field;
  int i = pos;
  while (i <= length && text[i - 1] != ';') field += text[i - 1], ++i;
  if (i <= length) pos = i + 1;  // a ';' ended the field
  else pos = length + (end == FieldEnd::FamilyA ? 1 : 2);
  return field;
}

std::string Mid(std::string_view text, int first, int count) {
  if (count <= 0) return {};
  // In 64 bits: a first position far below 1 (down to INT_MIN) shortens the count, no overflow.
  const int64_t from = std::max<int64_t>(first, 1);
  // Positions before 1 count against the length: Mid("abcdef", 0, 3) gives "ab", and Mid("abc", 2,
  // 10) gives "bc".
  const int64_t to = std::min<int64_t>(int64_t{first} + count - 1, static_cast<int64_t>(text.size()));
  if (from > to) return {};
  return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

char CharAt(std::string_view text, int pos) {
  // Outside 1..size the result is '\0'.
  return (pos >= 1 && pos <= static_cast<int>(text.size())) ? text[pos - 1] : '\0';
}

std::string WindowsUserName() {
#ifdef _WIN32
  char name[254] = {};
  DWORD size = sizeof name;
  if (!GetUserNameA(name, &size)) return {};
  return TrimControls(name);
#else
  // The effective user's account comes first; USER is used only when the password database gives
  // no name.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return TrimControls(pw->pw_name);
  if (const char* user = std::getenv("USER")) return TrimControls(user);
  return {};
#endif
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded, so "ä" and "Ä" differ, and texts of different lengths never
  // match.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace zemat
