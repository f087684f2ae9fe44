#pragma once
// The core speaks Windows-1252 (the instruments and the stored files do); Qt speaks Unicode.
// Every text that crosses into a widget or back goes through these two functions. File paths are
// not texts: they travel in the local 8-bit encoding of the file system.
#include <QString>
#include <string>
#include <string_view>

namespace zemat::app {

// Each byte as its Windows-1252 character. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows does.
QString FromCp1252(std::string_view text);
// The reverse; a character the code page cannot hold becomes '?'.
std::string ToCp1252(const QString& text);

// A path as the core opens it, and back.
std::string ToLocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

}  // namespace zemat::app
