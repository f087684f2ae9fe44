#pragma once
// Titles and text values of the line-oriented interchange formats (DIF and SYLK).
#include <string>
#include <string_view>

#include <cstddef>

namespace zemat {

class TZorCustomExport;

// The title both formats carry: the engine's class name in upper case (TZORSTRINGGRIDEXPORT).
std::string InterchangeTitle(const TZorCustomExport& engine);

// A DIF text value: the text in double quotes, always. LibreOffice stops reading the file,
// without a word, at the first text value that is not quoted. Quotes inside stay single:
// LibreOffice and Gnumeric both read "a"b" back as a"b, while a doubled quote is read back
// doubled by Gnumeric. CR and LF are dropped, since each value must stay on its one line.
std::string DifTextValue(std::string_view text);
// One value of a DIF tuple at `at`: the line "1,0", then the text value on its own line; at most
// DifValueMost(text.size()) bytes. Returns the end.
char* PutDifValue(char* at, std::string_view text);
constexpr size_t DifValueMost(size_t textSize) { return textSize + 9; }

// A SYLK text value: the text in double quotes, each semicolon written twice (a single one
// ends the field in the readers), quotes inside left single (a doubled one is read back
// doubled), CR and LF dropped (a line break would start a new record).
std::string SylkTextValue(std::string_view text);
// One SYLK cell record, "C;X<x>;Y<y>;K" and the text value, as a line; `yField` is the record's
// ";Y<y>;K" part, the same for every cell of a row. Written at `at`, at most
// SylkRecordMost(yField.size(), text.size()) bytes; returns the end.
char* PutSylkRecord(char* at, int x, std::string_view yField, std::string_view text);
constexpr size_t SylkRecordMost(size_t yFieldSize, size_t textSize) { return 3 + 11 + yFieldSize + 2 * textSize + 4; }

}  // namespace zemat
