/*
 * Turns the fuzzer's bytes into the targets' inputs: a settings line, readout replies and grid
 * rows. It also writes settings and readouts in the same layout that SettingsFromLine and
 * ParseReadout read. It holds the grid comparisons the readout targets check as well.
 */
#include "support/fuzz_input.h"

#include <algorithm>

namespace zemat::fuzz {

std::string_view TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  // Without an LF the whole rest is the line and the text becomes empty. A final LF leaves no
  // empty line after it.
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

Settings SettingsFromLine(std::string_view line) {
  Settings s;
  for (int i = 0; i < kFieldCount && static_cast<size_t>(i) < line.size(); ++i)
    s.FieldSelected[static_cast<size_t>(i)] = line[static_cast<size_t>(i)] == '1';
  // Positions 24 to 27 follow the field flags. A missing position reads as NUL, and so does a NUL
  // byte in the line.
  auto at = [&](size_t i) { return i < line.size() ? line[i] : '\0'; };
  // A missing character keeps the default, an in-range digit becomes the index, and anything else
  // gives -1, meaning no item chosen. Example: '3' for the date layout gives 3, and '7' gives -1.
  auto index = [](char c, int items, int fallback) {
    if (c == '\0') return fallback;
    return c >= '0' && c < '0' + items ? c - '0' : -1;
  };
  s.DateFormatIndex = index(at(24), 5, s.DateFormatIndex);
  s.YearFormatIndex = index(at(25), 2, s.YearFormatIndex);
  s.DecimalDelimiterIndex = index(at(26), 2, s.DecimalDelimiterIndex);
  s.InsertUnits = at(27) == '1';
  return s;
}

std::string FormatSettingsLine(const Settings& s) {
  std::string line;
  for (bool selected : s.FieldSelected) line += selected ? '1' : '0';
  // An index of -1 is written as '-', which SettingsFromLine reads back as -1.
  auto digit = [](int index) { return index < 0 ? '-' : static_cast<char>('0' + index); };
  line += digit(s.DateFormatIndex);
  line += digit(s.YearFormatIndex);
  line += digit(s.DecimalDelimiterIndex);
  line += s.InsertUnits ? '1' : '0';
  return line;
}

ReadoutInput ParseReadout(std::string_view text) {
  ReadoutInput in;
  // The first line is always the settings, even when it is empty.
  in.settings = SettingsFromLine(TakeLine(text));
  while (!text.empty()) {
    std::string_view line = TakeLine(text);
    RawReply r;
    const size_t first = line.find('\t');
    const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    const size_t third = second == std::string_view::npos ? second : line.find('\t', second + 1);
    // A line with fewer than three tabs is skipped. Any tabs after the third stay in the reply.
    if (third == std::string_view::npos) continue;  // not a reply line
    r.step = line.substr(0, first);
    r.command = line.substr(first + 1, second - first - 1);
    const std::string_view flags = line.substr(second + 1, third - second - 1);
    // Example flags: 1 means answered and counted, 10 means answered but not counted, and an empty
    // field means not answered but counted.
    r.answered = !flags.empty() && flags[0] == '1';
    r.counts = flags.size() < 2 || flags[1] != '0';
    r.reply = line.substr(third + 1);
    in.replies.push_back(std::move(r));
  }
  return in;
}

std::string FormatReadout(const Settings& settings, const std::vector<RawReply>& replies) {
  std::string text = FormatSettingsLine(settings) + "\n";
  for (const RawReply& r : replies) {
    std::string reply = r.reply;
    std::replace(reply.begin(), reply.end(), '\n', ' ');  // one reply per line
    // The not-counting mark is a 0 written after the answered digit. ParseReadout reads it as the
    // second flag character.
    text += r.step + "\t" + r.command + "\t" + (r.answered ? "1" : "0") + (r.counts ? "" : "0") + "\t" + reply + "\n";
  }
  return text;
}

std::vector<std::vector<std::string>> ParseGridRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  while (true) {
    // Example: a 0x1F b 0x1E c gives the rows {a, b} and {c}. Empty text gives one row of one
    // empty cell, and a trailing separator adds an empty row or cell.
    const size_t end = text.find(kRowSeparator);
    std::string_view row = text.substr(0, end);
    std::vector<std::string> cells;
    while (true) {
      const size_t cellEnd = row.find(kCellSeparator);
      cells.emplace_back(row.substr(0, cellEnd));
      if (cellEnd == std::string_view::npos) break;
      row.remove_prefix(cellEnd + 1);
    }
    rows.push_back(std::move(cells));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}


bool SameCells(const StringGrid& a, const StringGrid& b) {
  if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return false;
  for (int r = 0; r < a.RowCount(); ++r)
    for (int c = 0; c < a.ColCount(); ++c)
      if (a.Cell(c, r) != b.Cell(c, r)) return false;
  return true;
}

bool NothingBeyondTheCounts(const StringGrid& grid) {
  // Checks 40 rows and 40 columns past each count. Cells further out are not looked at.
  constexpr int kMargin = 40;
  for (int r = 0; r < grid.RowCount() + kMargin; ++r)
    for (int c = 0; c < grid.ColCount() + kMargin; ++c) {
      const bool inside = r < grid.RowCount() && c < grid.ColCount();
      if (!inside && !grid.Cell(c, r).empty()) return false;
    }
  return true;
}

}  // namespace zemat::fuzz
