#pragma once
// The program's texts are single Windows-1252 bytes; screens, terminals and readers want Unicode.
// This is the one table of the code page, used at every edge.
#include <optional>
#include <string>
#include <string_view>

namespace zemat {

// The character a Windows-1252 byte stands for; 0 for the five bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) the code page leaves undefined.
char32_t Cp1252CodePoint(unsigned char byte);
// The byte of a character in Windows-1252, or nothing (-1) when the code page lacks it.
int Cp1252ByteOf(char32_t codePoint);
// Windows-1252 text as UTF-8; an undefined byte becomes `undefined`.
std::string Cp1252ToUtf8(std::string_view text, char32_t undefined = 0xFFFD);
// The same without losing a byte: an undefined byte becomes the control character of its own
// number (as Windows converts it), so that the text can be read back whole (archive, documents).
std::string Cp1252ToUtf8Lossless(std::string_view text);
// Appends a code point (below U+10000) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// The code point of the UTF-8 character at `pos` (< text.size()), with `pos` moved past it;
// nothing, with `pos` moved one byte on, where the bytes at `pos` are no UTF-8 character (an
// overlong form, a lead byte UTF-8 never uses, a character cut short).
std::optional<char32_t> NextUtf8(std::string_view text, size_t& pos);
// UTF-8 text in Windows-1252: a character the code page lacks becomes '?'; a byte that starts no
// UTF-8 character stays as it is (a name written in a single-byte encoding).
std::string Utf8ToCp1252(std::string_view text);
// A file path as the program's (Windows-1252) messages show it: Linux names files in UTF-8,
// Windows programs get their paths in the code page already.
std::string PathForMessage(const std::string& path);

}  // namespace zemat
