#pragma once
// The measurement grid: a rows-by-columns table of single-byte (Windows-1252) texts that carries
// the decoded measurements from a readout to the export engine. Row 0 holds the column captions.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace zemat {

class StringGrid {
 public:
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // Counts only say how much of the table is in use; cells beyond them keep their texts.
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedRows() const { return 1; }
  // "" for a cell never written (also outside the counts or for negative indexes). Inline: the
  // export reads every cell of the grid twice.
  const std::string& Cell(int col, int row) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= rows_.size()) return kEmptyCell;
    const auto& cells = rows_[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : kEmptyCell;
  }
  // The texts stored for a row, from column 0: fewer than ColCount when the row was never written
  // that far (the cells beyond read as ""), more when texts stay beyond the count; empty for a
  // row never written or a negative index. One look-up for a whole row of the export.
  std::span<const std::string> StoredRow(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return {};
    return rows_[static_cast<size_t>(row)];
  }
  // Writes a cell; negative indexes are ignored.
  void SetCell(int col, int row, std::string text);
  // Empties every stored cell; the counts stay.
  void ClearCells();

 private:
  // Before any readout: the heading row and the empty column that always follows the last
  // heading column, as the table keeps its counts (row count GridRow + 1, columns k + 2).
  int colCount_ = 2;
  int rowCount_ = 1;
  std::vector<std::vector<std::string>> rows_;
  static inline const std::string kEmptyCell;
};

}  // namespace zemat
