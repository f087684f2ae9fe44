#pragma once
// How the spreadsheet export turns a cell text into a cell: numbers become number cells so that
// the sheet can calculate with them, everything else stays text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/export_options.h"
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

// A number as the grid's formatting wrote it with `decimalChar` ("23,4" with ','): its value and
// the digits after the delimiter, which the workbook shows again. Nothing for a text that is no
// such number: the other delimiter ("23.4" with ','), a number with a leading zero ("0042": a
// customer or serial number keeps its zeros), hexadecimal, an empty text.
struct GridNumber {
  double value = 0;
  int decimals = 0;  // -1 for a number with an exponent ("1e3"): shown in the general format
};
std::optional<GridNumber> ReadGridNumber(std::string_view text, char decimalChar);

// A date and time in the layout of `formats` ("08.12.2026  14:03" for layout 0 and four digits;
// two-digit years are of the 2000s). Nothing for another layout, a text around it, or a date that
// is no calendar date ("31.02.2026  10:00", hour 24).
struct GridDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
std::optional<GridDateTime> ReadGridDateTime(std::string_view text, const TZorGridFormats& formats);
// The spreadsheet number format that shows a date as the layout of `formats` writes it
// ("dd\.mm\.yyyy  hh:mm"); "" when the layout is none of 0..4.
std::string GridDateNumberFormat(const TZorGridFormats& formats);

// A grid text as a cell: a label with `cellsAsText`; else a number cell for a decimal number, an
// integer cell for a hexadecimal integer, a label for the rest.
ExcelValue DataCellValue(std::string_view text, bool cellsAsText);
// A row-number text as a cell: a label with `cellsAsText`; else an integer cell when it reads as
// an integer, a label otherwise ("No. 3").
ExcelValue RowNumberCellValue(std::string_view text, bool cellsAsText);

}  // namespace zemat
