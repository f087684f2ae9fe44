#include "export/excel_cell_value.h"

#include <charconv>
#include <string>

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

std::optional<double> ReadDecimalNumber(std::string_view text) {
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
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;  // out of range
  return negative ? -value : value;
}

std::optional<uint16_t> ReadHexInteger(std::string_view text) {
  text = SkipBlanks(text);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) text.remove_prefix(1);
  else return std::nullopt;
  return Fit16(text, 16);
}

std::optional<uint16_t> ReadCellInteger(std::string_view text) {
  if (auto hex = ReadHexInteger(text)) return hex;
  text = SkipBlanks(text);
  if (text.starts_with("+")) text.remove_prefix(1);
  return Fit16(text, 10);
}

ExcelValue DataCellValue(std::string_view text, bool cellsAsText) {
  if (!cellsAsText) {
    if (auto number = ReadDecimalNumber(text)) return *number;
    if (auto integer = ReadHexInteger(text)) return int32_t{*integer};
  }
  return text;
}

ExcelValue RowNumberCellValue(std::string_view text, bool cellsAsText) {
  if (!cellsAsText)
    if (auto integer = ReadCellInteger(text)) return int32_t{*integer};
  return text;
}

}  // namespace zemat
