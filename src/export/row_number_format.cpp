/*
 * Checks and expands the row-number format by scanning it byte by byte instead of passing it to
 * printf.
 */
#include "export/row_number_format.h"

namespace zemat {

bool ContainsRowNumberConversion(std::string_view format) { return format.find("%d") != std::string_view::npos; }

std::optional<std::string> ApplyRowNumberFormat(std::string_view format, int64_t n) {
  std::string out;
  out.reserve(format.size() + 20);
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 >= format.size()) return std::nullopt;  // a lone '%' at the end
    const char next = format[++i];
    if (next == '%') {
      out += '%';
    } else if (next == 'd' && ++conversions == 1) {
      out += std::to_string(n);
    } else {
      return std::nullopt;
    }
  }
  // A format without "%d", such as "No.", fails here.
  if (conversions != 1) return std::nullopt;
  return out;
}

}  // namespace zemat
