/*
 * Turns archive entries and one archived readout into terminal text: aligned columns for list and
 * show, and JSON for list --json. Stored texts are Windows-1252 and are converted to UTF-8 only at
 * the end. Aligned measures widths on the single-byte text and converts each finished line, while
 * JsonString converts before escaping. All times go through LocalTime, so every form shows the
 * PC's local time.
 */
#include "cli/archive_listing.h"

#include <algorithm>
#include <cstdio>

#include "archive/archive_text.h"
#include "base/local_time.h"
#include "cli/terminal_text.h"
#include "instruments/driver.h"

namespace zemat::cli {

namespace {

// "2026-12-08T14:03:00+01:00".
std::string IsoTimeText(std::time_t time) {
  const std::tm local = LocalTime(time);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string iso = text;
  // strftime's %z gives "+0100"; a ':' inserted two characters from the end makes "+01:00", e.g.
  // "2026-12-08T14:03:00+0100" becomes "2026-12-08T14:03:00+01:00".
  if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");
  return iso;
}

std::string JsonString(const std::string& cp1252) {
  std::string out = "\"";
  // Escaping works on the UTF-8 bytes. Bytes of multibyte characters are all 0x80 or above, so
  // they pass through unchanged.
  for (const char c : Utf8FromWindows1252(cp1252)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Columns padded to their widest cell (Windows-1252 counts one character a byte), two blanks
// apart, without trailing blanks.
std::string Aligned(const std::vector<std::vector<std::string>>& rows) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; the widths grow to the longest row seen.
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Each cell but the last is padded to its column width plus two, e.g. width 5 and cell "ab"
      // gives 5 blanks.
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    // Converting after padding keeps the widths right, since a Windows-1252 character is one byte
    // but may take several in UTF-8.
    text += Utf8FromWindows1252(line) + "\n";
  }
  return text;
}

// A cell on one line: line breaks and tabs of a cell would break the columns.
std::string OneLine(const std::string& cell) {
  std::string line = cell;
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return line;
}

}  // namespace

std::string LocalTimeText(std::time_t time) {
  const std::tm local = LocalTime(time);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string RecordsText(const ArchiveEntry& entry) {
  // Read 5 of 5 gives "5"; read 3 of 5 gives "3 of 5".
  if (entry.read == entry.total) return std::to_string(entry.read);
  return std::to_string(entry.read) + " of " + std::to_string(entry.total);
}

std::string ListText(const std::vector<ArchiveEntry>& entries) {
  // An empty archive gives no heading line either.
  if (entries.empty()) return "";
  std::vector<std::vector<std::string>> rows = {{"ID", "Read at", "Instrument", "Serial No.", "Records", "State"}};
  for (const ArchiveEntry& e : entries)
    rows.push_back({std::to_string(e.id), LocalTimeText(e.readAt), e.unit, e.serialNumber, RecordsText(e), StateWord(e)});
  return Aligned(rows);
}

std::string ListJson(const std::vector<ArchiveEntry>& entries) {
  std::string json = "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& e = entries[i];
    json += i == 0 ? "\n" : ",\n";
    // Texts from the instrument go through JsonString; the family and state words and the ISO time
    // are inserted without escaping.
    json += "  {\"id\": " + std::to_string(e.id) + ", \"readAt\": \"" + IsoTimeText(e.readAt) +
            "\", \"family\": \"" + FamilyWord(e.family) + "\", \"instrument\": " + JsonString(e.unit) +
            ", \"serialNumber\": " + JsonString(e.serialNumber) + ", \"records\": " + std::to_string(e.read) +
            ", \"total\": " + std::to_string(e.total) + ", \"rows\": " + std::to_string(e.rows) +
            ", \"state\": \"" + StateWord(e) + "\", \"undecodable\": " + std::to_string(e.undecodable) +
            ", \"documents\": " + std::to_string(e.documents) + "}";
  }
  // No entries give "[]\n". Otherwise each object sits on its own line: the first is preceded by a
  // newline only, the later ones by ",\n".
  return json + (entries.empty() ? "]\n" : "\n]\n");
}

std::string ShowText(const ArchiveEntry& entry, const ArchivedReadout& archived) {
  const Readout& r = archived.readout;
  std::string text = "Readout " + std::to_string(entry.id) + ": " + Utf8FromWindows1252(r.instrument.unit) + " " +
                     Utf8FromWindows1252(r.instrument.serialNumber) + " (" +
                     Utf8FromWindows1252(r.instrument.version) + "), read " + LocalTimeText(r.readAt) + ", " +
                     StateWord(entry) + ": " + RecordsText(entry) + " " +
                     std::string(DriverOf(r.family).recordNoun) + "\n";
  for (const ArchivedDocument& d : archived.documents)
    text += "Document " + LocalTimeText(d.writtenAt) + " " + d.format + " " + d.path + "\n";
  text += "\n";
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < r.grid.RowCount(); ++row) {
    std::vector<std::string> cells;
    // Cell takes the column before the row.
    for (int col = 0; col < r.grid.ColCount(); ++col) cells.push_back(OneLine(r.grid.Cell(col, row)));
    rows.push_back(std::move(cells));
  }
  text += Aligned(rows);
  for (const UndecodableRecord& u : r.completeness.undecodable)
    text += "Record " + std::to_string(u.index + 1) + " could not be decoded: " + Utf8FromWindows1252(u.reason) + "\n";
  return text;
}

}  // namespace zemat::cli
