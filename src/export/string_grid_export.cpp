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

int TZorStringGridExport::ColumnTextWidth(int col) {
  if (col >= 0 && static_cast<size_t>(col) < longest_.size()) return longest_[col];
  return Grid ? MeasureColumn(col) : 0;
}

std::string TZorStringGridExport::ColumnCaption(int col) {
  if (Grid && Grid->FixedRows() > 0) return Grid->Cell(col, 0);
  return "Name " + std::to_string(col);
}

int TZorStringGridExport::ColumnCount() {
  longest_.clear();
  if (!Grid) return 0;
  const int count = Grid->ColCount();
  longest_.assign(count, 0);
  for (int row = 0; row < Grid->RowCount(); ++row)
    for (int col = 0; col < count; ++col)
      longest_[col] = std::max(longest_[col], static_cast<int>(Grid->Cell(col, row).size()));
  return count;
}

void TZorStringGridExport::GetRowValues(TZorValues& values) {
  const int count = Grid ? Grid->ColCount() : 0;
  values.resize(count);
  for (int col = 0; col < count; ++col) {
    const std::string& cell = Grid->Cell(col, walk_.CurrentRow);
    if (values[col]) values[col]->assign(cell);
    else values[col] = cell;
  }
}

uint32_t TZorStringGridExport::RecordCount() { return Grid ? static_cast<uint32_t>(Grid->RowCount()) : 0; }

}  // namespace zemat
