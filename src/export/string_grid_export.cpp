#include "export/string_grid_export.h"

#include <algorithm>

namespace zemat {

TZorStringGridExport::TZorStringGridExport(ExportDesk desk) : TZorCustomExport(desk) {
  Messages.Caption = "Exporting String Grid";
}

void TZorStringGridExport::First() { walk_.CurrentRow = Grid ? Grid->FixedRows() : 0; }

CellAlignment TZorStringGridExport::ColumnAlignment(int) { return CellAlignment::None; }

// ">=" rather than "==": a grid whose row count is below its fixed rows must still end the walk.
bool TZorStringGridExport::Eof() { return !Grid || walk_.CurrentRow >= Grid->RowCount(); }

bool TZorStringGridExport::ColumnExported(int) { return true; }

bool TZorStringGridExport::RowSelected(int) { return false; }

int TZorStringGridExport::MeasureColumn(int col) const {
  size_t longest = 0;
  for (int row = 0; row < Grid->RowCount(); ++row) longest = std::max(longest, Grid->Cell(col, row).size());
  return static_cast<int>(longest);
}

// The first question measures every column in one pass over the rows, the order the grid keeps
// its cells in; an export that never asks (a format without padding, nothing cut) reads the grid
// once instead of twice.
int TZorStringGridExport::ColumnTextWidth(int col) {
  if (!measured_ && Grid) {
    measured_ = true;
    longest_.assign(static_cast<size_t>(std::max(0, Grid->ColCount())), 0);
    for (int row = 0; row < Grid->RowCount(); ++row)
      for (size_t c = 0; c < longest_.size(); ++c)
        longest_[c] = std::max(longest_[c], static_cast<int>(Grid->Cell(static_cast<int>(c), row).size()));
  }
  if (col >= 0 && static_cast<size_t>(col) < longest_.size()) return longest_[col];
  return Grid ? MeasureColumn(col) : 0;
}

std::string TZorStringGridExport::ColumnCaption(int col) {
  if (Grid && Grid->FixedRows() > 0) return Grid->Cell(col, 0);
  return "Name " + std::to_string(col);
}

int TZorStringGridExport::ColumnCount() {
  // A new export: the grid may have changed since the last one was measured.
  longest_.clear();
  measured_ = false;
  return Grid ? Grid->ColCount() : 0;
}

// Views of the grid's own strings: nothing is copied.
void TZorStringGridExport::GetRowValues(TZorValues& values) {
  const size_t count = Grid ? static_cast<size_t>(std::max(0, Grid->ColCount())) : 0;
  values.resize(count);
  const std::span<const std::string> stored = Grid ? Grid->StoredRow(walk_.CurrentRow) : std::span<const std::string>();
  const size_t written = std::min(count, stored.size());
  for (size_t col = 0; col < written; ++col) values[col] = std::string_view(stored[col]);
  for (size_t col = written; col < count; ++col) values[col] = std::string_view();
}

uint32_t TZorStringGridExport::RecordCount() { return Grid ? static_cast<uint32_t>(Grid->RowCount()) : 0; }

}  // namespace zemat
