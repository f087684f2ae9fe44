/*
 * Rows grow on demand and separately, each only as wide as its furthest write, so stored cells
 * never depend on the counts; negative counts become 0.
 */
#include "table/grid.h"

namespace zemat {

void StringGrid::SetColCount(int count) { colCount_ = count < 0 ? 0 : count; }
void StringGrid::SetRowCount(int count) { rowCount_ = count < 0 ? 0 : count; }

void StringGrid::SetCell(int col, int row, std::string text) {
  if (row < 0 || col < 0) return;
  if (row >= static_cast<int>(rows_.size())) rows_.resize(row + 1);
  auto& cells = rows_[row];
  if (col >= static_cast<int>(cells.size())) cells.resize(col + 1);
  cells[col] = std::move(text);
}

void StringGrid::ClearCells() {
  for (auto& cells : rows_)
    for (auto& cell : cells) cell.clear();
}

}  // namespace zemat
