#pragma once
// The program's texts are Windows-1252; a terminal wants UTF-8.
#include <string>
#include <string_view>

namespace zemat::cli {

// Windows-1252 to UTF-8; the five unassigned codes become U+FFFD.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace zemat::cli
