/*
 * Writes each caption or data row as its opening lines, then its own lines.
 */
#include "export/multi_line_row_writer.h"

namespace zemat {

void MultiLineRowWriter::AddRow(ExportRun& run, const ExportRow& row) const {
  run.out.AddLines(RowOpening());
  run.out.AddLines(RowLines(run, row));
}

}  // namespace zemat
