/*
 * Converts Windows-1252 text to UTF-8 by handing it to Cp1252ToUtf8.
 */
#include "cli/terminal_text.h"

#include "base/cp1252.h"

namespace zemat::cli {

std::string Utf8FromWindows1252(std::string_view text) { return Cp1252ToUtf8(text); }

}  // namespace zemat::cli
