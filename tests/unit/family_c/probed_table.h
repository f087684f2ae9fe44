#pragma once
// A measurement table for the family C decoder tests: its cells start out as a marker, so a test
// sees which cells the decoder wrote (an empty text counts). Values take ',' as the decimal
// delimiter; dates pass unformatted (a layout index outside 0..4), so a test sees which characters
// were taken.
#include <string>

#include "table/measurement_table.h"

namespace zemat::family_c::testing {

class ProbedTable {
 public:
  static constexpr int kDateAsIs = 99;

  ProbedTable() {
    table.DecimalChar = ',';
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) table.grid.SetCell(col, row, kUnwritten);
  }

  std::string Cell(int col, int row) const {
    const std::string& text = table.grid.Cell(col, row);
    return text == kUnwritten ? std::string() : text;
  }
  bool Written(int col, int row) const { return table.grid.Cell(col, row) != kUnwritten; }
  int LastRow() const { return table.GridRow; }

  MeasurementTable table;

 private:
  static constexpr int kRows = 64, kCols = 40;
  static constexpr const char* kUnwritten = "\x01unwritten";
};

}  // namespace zemat::family_c::testing
