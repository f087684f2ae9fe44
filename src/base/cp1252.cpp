/*
 * Converts between Windows-1252 bytes and Unicode through one 32-entry table for 0x80..0x9F; every
 * other byte maps to the code point of the same number. The byte-to-UTF-8 functions walk the text
 * byte by byte through Cp1252CodePoint and AppendUtf8. The reverse direction walks it character by
 * character through NextUtf8 and Cp1252ByteOf.
 */
#include "base/cp1252.h"

#include <cstdint>

namespace zemat {

namespace {
// 0x80..0x9F, where Windows-1252 departs from Latin-1; 0 marks the undefined bytes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

// For example 0x80 gives U+20AC, and 0xE4 gives U+00E4.
char32_t Cp1252CodePoint(unsigned char byte) { return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : byte; }

int Cp1252ByteOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  // A linear search over the 32 entries, skipping zero entries so that no undefined byte matches.
  // U+20AC gives 0x80, and U+0081 gives -1.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == codePoint) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes, so U+20AC becomes E2 82 AC. Code points must stay below U+10000, as there is no
    // four-byte branch.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view text, char32_t undefined) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const char32_t cp = Cp1252CodePoint(static_cast<unsigned char>(c));
    // A zero code point is either the NUL byte, which is kept as U+0000, or an undefined byte,
    // which becomes `undefined`.
    AppendUtf8(out, cp != 0 || c == '\0' ? cp : undefined);
  }
  return out;
}

std::string Cp1252ToUtf8Lossless(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = Cp1252CodePoint(byte);
    // Byte 0x81 becomes U+0081, which is C2 81 in UTF-8.
    AppendUtf8(out, cp != 0 ? cp : char32_t{byte});
  }
  return out;
}

std::optional<char32_t> NextUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = 0;
  char32_t codePoint = 0;
  // C0 and C1 could only start overlong two-byte forms, and F5..FF and the continuation bytes
  // 80..BF start no character, so they keep length 0.
  if (lead < 0x80) length = 1, codePoint = lead;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2, codePoint = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, codePoint = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, codePoint = lead & 0x07;
  // An invalid lead or a sequence cut off by the end of the text skips only one byte, so the
  // caller can keep that byte and go on.
  if (length == 0 || text.size() - pos < length) {
    ++pos;
    return std::nullopt;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    // Each following byte must have the form 10xxxxxx. On a mismatch only the lead byte is
    // consumed, and the next byte is examined anew.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  pos += length;
  return codePoint;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    if (const std::optional<char32_t> codePoint = NextUtf8(text, pos)) {
      const int byte = Cp1252ByteOf(*codePoint);
      // "ä" (C3 A4) becomes 0xE4 and "€" becomes 0x80; a character outside the code page becomes
      // '?'.
      out += byte < 0 ? '?' : static_cast<char>(byte);
    } else {
      out += text[at];  // no UTF-8 character: the byte as it is
    }
  }
  return out;
}

std::string PathForMessage(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  return Utf8ToCp1252(path);
#endif
}

}  // namespace zemat
