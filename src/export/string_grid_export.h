#pragma once
// The export engine bound to the measurement grid (TZorStringGridExport): it answers the
// engine's data-source operations from the grid. Row 0 (the grid's fixed row) gives the captions.
#include <string>
#include <vector>

#include "export/custom_export.h"
#include "table/grid.h"

namespace zemat {

class TZorStringGridExport : public TZorCustomExport {
 public:
  // Messages.Caption starts as "Exporting String Grid".
  explicit TZorStringGridExport(ExportDesk desk);
  const StringGrid* Grid = nullptr;  // the bound grid (StringGrid property); none: nothing to export

  std::string ClassName() const override { return "TZorStringGridExport"; }

  void First() override;
  CellAlignment ColumnAlignment(int col) override;  // always None
  bool HasSource() override { return Grid != nullptr; }
  bool Eof() override;
  bool ColumnExported(int col) override;  // every column: the grid never selects whole rows
  bool RowSelected(int row) override;     // never
  // The longest cell text of the column over all rows, captions included; every column is
  // measured at the first question after ColumnCount.
  int ColumnTextWidth(int col) override;
  // Cell (col, 0); "Name <col>" for a grid without fixed rows.
  std::string ColumnCaption(int col) override;
  // The grid's column count; the widths are measured afresh after it.
  int ColumnCount() override;
  void GetRowValues(TZorValues& values) override;
  uint32_t RecordCount() override;  // the grid's row count, caption row included

 private:
  int MeasureColumn(int col) const;
  std::vector<int> longest_;
  bool measured_ = false;
};

}  // namespace zemat
