#pragma once
// How an export's rows become the report's blocks (export/report_document.h).
#include <span>
#include <string>
#include <vector>

#include "export/document_writer.h"
#include "export/report_document.h"

namespace zemat {

// Gathers an export's rows into blocks. Captions are taken first; each row comes with the
// columns that take part (column 0 holds the row labels), whose untruncated values are read, in
// Windows-1252 as the grid holds them. Rows labelled "Pr.1".."Pr.3" make one test series, closed
// by its "Med." row (the average) or by the next other row.
class ReportCollector {
 public:
  void Captions(std::span<const ExportCell> captions);
  void Row(std::span<const ExportCell> cells);
  std::vector<ReportBlock> TakeBlocks();

 private:
  enum class Role { Skip, Label, Customer, DateTime, Fuel, Value };
  struct Column {
    Role role = Role::Skip;
    std::string label;  // a fact's label or a line's quantity (UTF-8)
    std::string unit;
  };
  struct PendingRow {
    std::string label;                // Windows-1252, as in the grid
    std::vector<std::string> values;  // UTF-8, by index into columns_
  };

  void CloseSeries();
  ReportBlock BlockOf(const std::vector<PendingRow>& rows, bool series);

  std::vector<Column> columns_;
  std::vector<int> indexOfSource_;  // source column -> index into columns_; -1 for none
  std::vector<PendingRow> series_;
  std::vector<ReportBlock> blocks_;
};

}  // namespace zemat
