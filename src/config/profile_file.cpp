/*
 * Keeps one SimpleIni document behind ProfileFile. Load resets the document and its warnings,
 * reads the whole file as bytes, blanks broken sections with WithoutBrokenSections and parses the
 * rest. The getters trim the stored text and convert it through ParseProfileInt, and the setters
 * store text. Save drops sections that would not read back, then writes through
 * WriteFileAtomically. Call LoadForUpdate before setting and saving, so that a file that exists
 * but cannot be read is never replaced.
 */
#include "config/profile_file.h"

// Texts are Windows-1252 bytes taken as they are: no wide-character converter.
#define SI_NO_CONVERSION
// The header-only form: Debian splits SimpleIni into a library the Windows build cannot link.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/atomic_file.h"
#include "base/text_helpers.h"
#include "config/settings_file.h"

namespace zemat {

namespace fs = std::filesystem;

// Keeps the parser type out of the header, so only this file includes SimpleIni.
struct ProfileFile::Ini {
  CSimpleIniA ini;
};

ProfileFile::ProfileFile() : ini_(std::make_unique<Ini>()) {
  ini_->ini.SetUnicode(false);  // Windows-1252 bytes, taken as they are
}

ProfileFile::~ProfileFile() = default;

ProfileFile::LoadResult ProfileFile::Load(const std::string& path) {
  CSimpleIniA& ini = ini_->ini;
  // Reset first, so a missing or failed load leaves an empty profile and no warnings from an
  // earlier load.
  ini.Reset();
  warnings_.clear();
  std::error_code ec;
  // exists() reports trouble through ec rather than by returning false; a path it cannot examine
  // is Unreadable, not Missing.
  if (!fs::exists(path, ec)) return ec ? LoadResult::Unreadable : LoadResult::Missing;
  // A folder or device at the path is Unreadable.
  if (!fs::is_regular_file(path, ec)) return LoadResult::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return LoadResult::Unreadable;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() catches a read that failed midway; reaching the end only sets eof, which is expected
  // here.
  if (in.bad()) return LoadResult::Unreadable;
  // The parser takes "[Ports" for a section named after the next line and keeps it: the keys
  // under it vanish, and every save writes the odd section again with one more line.
  const std::string text = WithoutBrokenSections(data, path, warnings_);
  // A negative SimpleIni result is a load failure, and the partly filled document is dropped.
  if (ini.LoadData(text.data(), text.size()) < 0) {
    ini.Reset();
    return LoadResult::Unreadable;
  }
  return LoadResult::Loaded;
}

void ProfileFile::LoadForUpdate(const std::string& path) {
  if (Load(path) == LoadResult::Unreadable) throw SettingsWriteError(path);
  // This only changes how Save writes pairs: "Comport=3" rather than "Comport = 3".
  ini_->ini.SetSpaces(false);  // "key=value", as the profile functions write it
}

void ProfileFile::Save(const std::string& path) {
  // A section whose name would not read back as one section is never written.
  CSimpleIniA::TNamesDepend sections;
  ini_->ini.GetAllSections(sections);
  for (const auto& section : sections) {
    const std::string_view name(section.pItem);
    // A name with ']' or a line break would save as a line that reads back as another section or
    // as a broken one. Deleting the section removes its keys too.
    if (name.find_first_of("]\r\n") != std::string_view::npos) ini_->ini.Delete(section.pItem, nullptr);
  }
  std::string text;
  // A failed serialisation and a failed write both end in the same SettingsWriteError.
  if (ini_->ini.Save(text) < 0 || !WriteFileAtomically(path, text)) throw SettingsWriteError(path);
}

std::optional<std::string> ProfileFile::Text(const std::string& section, const std::string& key) const {
  const char* text = ini_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (text == nullptr) return std::nullopt;
  // Only the returned copy is trimmed; the stored bytes stay as read, so a later Save writes the
  // value unchanged.
  return TrimControls(text);
}

std::optional<int> ProfileFile::Int(const std::string& section, const std::string& key) const {
  const std::optional<std::string> text = Text(section, key);
  return text ? ParseProfileInt(*text) : std::nullopt;
}

std::optional<bool> ProfileFile::Bool(const std::string& section, const std::string& key) const {
  const std::optional<std::string> text = Text(section, key);
  if (!text) return std::nullopt;
  if (SameTextIgnoringCase(*text, "True")) return true;
  if (SameTextIgnoringCase(*text, "False")) return false;
  // Any number counts here: "0" is false, "2" and "$10" are true, and "yes" gives nothing.
  if (const std::optional<int> number = ParseProfileInt(*text)) return *number != 0;
  return std::nullopt;
}

std::vector<std::string> ProfileFile::Keys(const std::string& section) const {
  CSimpleIniA::TNamesDepend keys;
  ini_->ini.GetAllKeys(section.c_str(), keys);
  // Sorted by LoadOrder so the names come in the order the keys were read.
  keys.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> names;
  for (const auto& key : keys) names.emplace_back(key.pItem);
  return names;
}

void ProfileFile::SetText(const std::string& section, const std::string& key, const std::string& value) {
  ini_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

void ProfileFile::SetInt(const std::string& section, const std::string& key, int value) {
  SetText(section, key, std::to_string(value));
}

void ProfileFile::SetBool(const std::string& section, const std::string& key, bool value) {
  SetText(section, key, value ? "True" : "False");
}

namespace {

// A line that the parser takes for a section line: '[' after leading blanks and tabs.
bool OpensSection(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '[';
}

}  // namespace

std::string WithoutBrokenSections(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& warnings) {
  // Bytes from the first NUL on are dropped, so they give neither lines nor warnings.
  text = text.substr(0, text.find('\0'));
  std::string out;
  out.reserve(text.size());
  bool skipping = false;  // inside the lines of a broken section
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    size_t next = end;
    // CR LF is one line end, and a lone CR or LF is one as well: "a\r\nb" gives two lines,
    // "a\r\rb" three.
    if (next < text.size()) next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    if (OpensSection(line)) {
      // Each section line decides anew. A sound one ends skipping and a broken one starts it, so
      // in "[Ports" followed by "[Settings]" only the first is skipped.
      skipping = line.find(']') == std::string_view::npos;
      if (skipping)
        warnings.push_back("Line " + std::to_string(lineNumber) + " of " + fileName +
                           " is not a section: " + TrimControls(line));
    }
    if (!skipping) out.append(line);
    // Skipped lines lose their text but keep their line end: "[Ports\nCOM3=x\n[A]" becomes
    // "\n\n[A]".
    out.append(text.substr(end, next - end));
    start = next;
  }
  return out;
}

std::optional<int> ParseProfileInt(const std::string& text) {
  const std::string s = TrimControls(text);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  size_t pos = 0;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    pos = 1;
  }
  int base = 10;
  // With pos at the end, compare sees an empty text, so "-" falls through to empty digits and
  // gives nothing.
  if (s.compare(pos, 1, "$") == 0) {
    base = 16;
    pos += 1;
  } else if (s.size() > pos + 1 && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  const std::string digits = s.substr(pos);
  // At most ten digits keeps strtoll inside long long; the largest, "$FFFFFFFFFF", is about
  // 1.1e12.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  for (char c : digits) {
    if (base == 10 ? !std::isdigit(static_cast<unsigned char>(c)) : !std::isxdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  const long long magnitude = std::strtoll(digits.c_str(), nullptr, base);
  const long long signedValue = negative ? -magnitude : magnitude;
  // Hex up to 32 bits is taken as a bit pattern: "$80000000" gives INT_MIN and "-$1" gives -1.
  // "$100000000" falls through to the range check and gives nothing.
  if (base == 16 && magnitude <= 0xFFFFFFFFLL) return static_cast<int>(static_cast<uint32_t>(signedValue));
  // A decimal outside int gives nothing rather than a wrapped value: "2147483648" fails, while
  // "-2147483648" is INT_MIN.
  if (signedValue < INT_MIN || signedValue > INT_MAX) return std::nullopt;
  return static_cast<int>(signedValue);
}

}  // namespace zemat
