#pragma once
// How the spreadsheet export turns a cell text into a cell: numbers become number cells so that
// the sheet can calculate with them, everything else stays text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "export/native_excel.h"

namespace zemat {

// A decimal number: optional leading blanks, optional sign, digits with an optional "." and an
// optional exponent, nothing after it ("20.5", " -3", "1e3"; not "20,5", "inf" or "1e999").
std::optional<double> ReadDecimalNumber(std::string_view text);
// An integer in hexadecimal notation ("$1A", "x1A", "0x1A", after optional blanks) that fits a
// 16-bit integer cell; nothing for anything else.
std::optional<uint16_t> ReadHexInteger(std::string_view text);
// A decimal or hexadecimal integer that fits a 16-bit integer cell; nothing for anything else.
std::optional<uint16_t> ReadCellInteger(std::string_view text);

// A grid text as a cell: a label with `cellsAsText`; else a number cell for a decimal number, an
// integer cell for a hexadecimal integer, a label for the rest.
ExcelValue DataCellValue(std::string_view text, bool cellsAsText);
// A row-number text as a cell: a label with `cellsAsText`; else an integer cell when it reads as
// an integer, a label otherwise ("No. 3").
ExcelValue RowNumberCellValue(std::string_view text, bool cellsAsText);

}  // namespace zemat
