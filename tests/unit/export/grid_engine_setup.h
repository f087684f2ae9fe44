#pragma once
// What every export test bench builds on: a grid filled from rows, the fixed export time, and
// the grid engine with the knobs other data sources turn.
#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "table/grid.h"

namespace zemat::testing {

// Rows of cells; row 0 holds the captions.
using GridRows = std::vector<std::vector<std::string>>;

// The grid holds exactly `rows`: as many columns as the longest row, earlier texts cleared.
inline void FillGrid(StringGrid& grid, const GridRows& rows) {
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  grid.SetRowCount(static_cast<int>(rows.size()));
  grid.SetColCount(static_cast<int>(columns));
  grid.ClearCells();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
}

// 08.12.2026 14:03:27, the time every export-date line of the tests shows.
inline std::tm FixedExportTime() {
  std::tm t{};
  t.tm_mday = 8;
  t.tm_mon = 11;
  t.tm_year = 126;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 27;
  return t;
}

// The grid engine with what the measurement grid never does and other data sources do: column
// alignments, columns left out and a selection of whole rows. Left empty, each knob answers as
// the grid engine does.
class ShapedGridExport : public TZorStringGridExport {
 public:
  using TZorStringGridExport::TZorStringGridExport;
  std::vector<CellAlignment> alignments;  // by column; None beyond
  std::vector<int> leftOut;               // columns not exported
  std::vector<int> selectedRows;          // grid row indexes
  CellAlignment ColumnAlignment(int col) override {
    return col >= 0 && static_cast<size_t>(col) < alignments.size() ? alignments[col] : CellAlignment::None;
  }
  bool ColumnExported(int col) override { return std::find(leftOut.begin(), leftOut.end(), col) == leftOut.end(); }
  bool RowSelected(int row) override {
    return std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end();
  }
};

// The grid engine whose source fails while the walk reads `failingRow` (a source that loses its
// data midway), or that gives no value for column `nullColumn` (a source with gaps).
class FaultyGridExport : public TZorStringGridExport {
 public:
  using TZorStringGridExport::TZorStringGridExport;
  int failingRow = -1;
  int nullColumn = -1;
  void GetRowValues(TZorValues& values) override {
    if (walk_.CurrentRow == failingRow) throw std::runtime_error("the source failed");
    TZorStringGridExport::GetRowValues(values);
    if (nullColumn >= 0 && static_cast<size_t>(nullColumn) < values.size()) values[nullColumn].reset();
  }
};

// Binds the engine to the grid as the main window configures it: its progress caption and the
// fixed clock for the date line.
inline void BindAsTheMainWindowDoes(TZorStringGridExport& engine, StringGrid& grid) {
  engine.Grid = &grid;
  engine.Messages.Caption = "Exporting data";
  engine.LocalTime = &FixedExportTime;
}

}  // namespace zemat::testing
