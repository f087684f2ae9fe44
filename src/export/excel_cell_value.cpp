#include "export/excel_cell_value.h"

#include <charconv>
#include <string>

#include "base/calendar.h"

namespace zemat {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A value beyond 16 bits would be cut to its low bits and show a wrong number: such texts stay
// labels.
std::optional<uint16_t> Fit16(std::string_view digits, int base) {
  uint32_t value = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size() || value > 0xFFFF)
    return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

namespace {

// ReadDecimalNumber with the value in `number`: an optional double comes back through memory in a
// way that stalls the processor on every cell of a spreadsheet.
bool ParseDecimal(std::string_view text, double& number) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Checked by hand: the library parser would also take "inf", "nan" and a lone exponent.
  size_t i = 0, digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;  // out of range
  number = negative ? -value : value;
  return true;
}

}  // namespace

std::optional<double> ReadDecimalNumber(std::string_view text) {
  double value = 0;
  if (!ParseDecimal(text, value)) return std::nullopt;
  return value;
}

namespace {

// ReadHexInteger as a plain integer, -1 for none: an optional of 16 bits comes back through
// memory in a way that stalls the processor on every cell of a spreadsheet.
int32_t HexValue(std::string_view text) {
  text = SkipBlanks(text);
  // Looked at byte by byte: most cells are decimal numbers or words, told apart by the first.
  if (text.empty()) return -1;
  if (text[0] == '0' && text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  else if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') text.remove_prefix(1);
  else return -1;
  const std::optional<uint16_t> value = Fit16(text, 16);
  return value ? int32_t{*value} : -1;
}

}  // namespace

std::optional<uint16_t> ReadHexInteger(std::string_view text) {
  const int32_t value = HexValue(text);
  if (value < 0) return std::nullopt;
  return static_cast<uint16_t>(value);
}

std::optional<uint16_t> ReadCellInteger(std::string_view text) {
  if (auto hex = ReadHexInteger(text)) return hex;
  text = SkipBlanks(text);
  if (text.starts_with("+")) text.remove_prefix(1);
  return Fit16(text, 10);
}

std::optional<GridNumber> ReadGridNumber(std::string_view text, char decimalChar) {
  text = SkipBlanks(text);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  // The formatting never writes leading zeros: such a text is an identifier.
  if (digits.size() > 1 && digits[0] == '0' && IsDigit(digits[1])) return std::nullopt;
  std::string normal(text);
  if (decimalChar != '.') {
    if (normal.find('.') != std::string::npos) return std::nullopt;
    for (char& c : normal)
      if (c == decimalChar) c = '.';
  }
  const std::optional<double> value = ReadDecimalNumber(normal);
  if (!value) return std::nullopt;
  GridNumber number{*value, 0};
  if (normal.find_first_of("eE") != std::string::npos) {
    number.decimals = -1;
  } else if (const size_t point = normal.find('.'); point != std::string::npos) {
    number.decimals = static_cast<int>(normal.size() - point - 1);
  }
  return number;
}

namespace {

// Two digits at `at`, or -1.
int TwoDigits(std::string_view text, size_t at) {
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The pieces of a date layout in their order: 'D', 'M', 'Y' with the separator between them.
struct DateLayout {
  char order[3];
  char separator;
};

std::optional<DateLayout> LayoutOf(int index) {
  switch (index) {
    case 0: return DateLayout{{'D', 'M', 'Y'}, '.'};
    case 1: return DateLayout{{'M', 'D', 'Y'}, '.'};
    case 2: return DateLayout{{'Y', 'M', 'D'}, '.'};
    case 3: return DateLayout{{'Y', 'M', 'D'}, '-'};
    case 4: return DateLayout{{'Y', 'M', 'D'}, '/'};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<GridDateTime> ReadGridDateTime(std::string_view text, const TZorGridFormats& formats) {
  const std::optional<DateLayout> layout = LayoutOf(formats.DateFormatIndex);
  if (!layout) return std::nullopt;
  GridDateTime date;
  size_t at = 0;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != layout->separator) return std::nullopt;
      ++at;
    }
    const char piece = layout->order[part];
    if (piece == 'Y' && formats.FourDigitYear) {
      const int century = TwoDigits(text, at), year = TwoDigits(text, at + 2);
      if (century < 0 || year < 0) return std::nullopt;
      date.year = century * 100 + year;
      at += 4;
      continue;
    }
    const int value = TwoDigits(text, at);
    if (value < 0) return std::nullopt;
    at += 2;
    if (piece == 'Y') date.year = 2000 + value;
    else if (piece == 'M') date.month = value;
    else date.day = value;
  }
  if (text.substr(at, 2) != "  ") return std::nullopt;
  at += 2;
  date.hour = TwoDigits(text, at);
  date.minute = TwoDigits(text, at + 3);
  if (date.hour < 0 || date.minute < 0 || text[at + 2] != ':' || at + 5 != text.size()) return std::nullopt;
  // The spreadsheets count days from 1900; a date before it or past 9999 has no serial number.
  if (date.year < 1900 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month) || date.hour > 23 || date.minute > 59)
    return std::nullopt;
  return date;
}

std::string GridDateNumberFormat(const TZorGridFormats& formats) {
  const std::optional<DateLayout> layout = LayoutOf(formats.DateFormatIndex);
  if (!layout) return {};
  std::string format;
  for (int part = 0; part < 3; ++part) {
    // Escaped: a bare '/' or '.' would be replaced by the reader's own date separator.
    if (part > 0) format += layout->separator == '-' ? std::string("-") : std::string("\\") + layout->separator;
    const char piece = layout->order[part];
    format += piece == 'D' ? "dd" : piece == 'M' ? "mm" : formats.FourDigitYear ? "yyyy" : "yy";
  }
  return format + "  hh:mm";
}

ExcelValue DataCellValue(std::string_view text, bool cellsAsText) {
  if (!cellsAsText) {
    if (double number = 0; ParseDecimal(text, number)) return number;
    if (const int32_t integer = HexValue(text); integer >= 0) return integer;
  }
  return text;
}

ExcelValue RowNumberCellValue(std::string_view text, bool cellsAsText) {
  if (!cellsAsText)
    if (auto integer = ReadCellInteger(text)) return int32_t{*integer};
  return text;
}

}  // namespace zemat
