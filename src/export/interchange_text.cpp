#include "export/interchange_text.h"

#include "export/custom_export.h"

namespace zemat {

std::string InterchangeTitle(const TZorCustomExport& engine) {
  std::string title = engine.ClassName();
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return title;
}

std::string DifTextValue(std::string_view text) {
  std::string value = "\"";
  for (const char c : text)
    if (c != '\r' && c != '\n') value += c;
  return value + '"';
}

std::string SylkTextValue(std::string_view text) {
  std::string value = "\"";
  for (const char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == ';') value += ';';
    value += c;
  }
  return value + '"';
}

}  // namespace zemat
