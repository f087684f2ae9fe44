#pragma once
// Titles and text values of the line-oriented interchange formats (DIF and SYLK).
#include <string>
#include <string_view>

namespace zemat {

class TZorCustomExport;

// The title both formats carry: the engine's class name in upper case (TZORSTRINGGRIDEXPORT).
std::string InterchangeTitle(const TZorCustomExport& engine);

// A DIF text value: the text in double quotes, always. LibreOffice stops reading the file,
// without a word, at the first text value that is not quoted. Quotes inside stay single:
// LibreOffice and Gnumeric both read "a"b" back as a"b, while a doubled quote is read back
// doubled by Gnumeric. CR and LF are dropped, since each value must stay on its one line.
std::string DifTextValue(std::string_view text);

// A SYLK text value: the text in double quotes, each semicolon written twice (a single one
// ends the field in the readers), quotes inside left single (a doubled one is read back
// doubled), CR and LF dropped (a line break would start a new record).
std::string SylkTextValue(std::string_view text);

}  // namespace zemat
