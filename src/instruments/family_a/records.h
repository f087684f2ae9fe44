#pragma once
// Decoding of the family A database: the raw lines of all entries, as the instrument sent them,
// become rows of the measurement grid. Pure: no port, no clock, no window.
//
// Line types (field 1): 1 customer, 2 measurement, 21/22/23 first/second/third measurement of a
// test series, 12 corrected draft (used by the next ordinary measurement); any other is skipped.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shell/settings.h"
#include "table/catalogue.h"

namespace zemat::family_a {

// What the decoder needs of the measurement table: rows, cells and the user's cell formats.
class RowTarget {
 public:
  virtual ~RowTarget() = default;
  // Writes the heading row (Italian headings also put "Prova" into cell (0, 0)).
  virtual void LayOutHeadings(HeadingLanguage language) = 0;
  // Index of the row being filled; 0 (the heading row) until the first AddRow.
  virtual int CurrentRow() const = 0;
  virtual void AddRow() = 0;
  virtual void SetCell(int col, std::string text) = 0;
  // Cell `col` of the row above the current one.
  virtual std::string CellAbove(int col) const = 0;
  // Called after every line: the table's row count follows the current row.
  virtual void EndLine() = 0;
  // Every ',' and '.' replaced by the chosen decimal delimiter.
  virtual std::string SetDecimalChar(std::string_view text) const = 0;
  // A packed YYMMDDhhmm text in the chosen date/time layout.
  virtual std::string FormatDateTime10(std::string_view packed) const = 0;
};

struct DecodeInput {
  std::span<const std::string> lines;
  std::array<bool, kFieldCount> selected{};
  std::string serialText;                  // the "Serial No." cell
  std::span<const std::string> fuelNames;  // slot n holds fuel n (slot 0 unused)
  int fuelCount = 0;                       // names read; fuel numbers are limited to 1..fuelCount
};

// True when a line of type 21 or above is present: the grid then takes the Italian headings.
bool HasTestSeries(std::span<const std::string> lines);

// Lays out the headings and writes one row per measurement line. A fuel number outside the table
// gives the nearest name; missing fields give empty cells; malformed numbers read as 0.
void DecodeDatabase(const DecodeInput& input, RowTarget& target);

}  // namespace zemat::family_a
