#include "export/multi_line_row_writer.h"

namespace zemat {

std::string MultiLineRowWriter::RowText(const ExportRun& run, const ExportRow& row) const {
  const std::vector<std::string> lines = RowLines(run, row);
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

void MultiLineRowWriter::AddRow(ExportRun& run, const ExportRow& row) const {
  run.out.AddLines(RowOpening());
  run.out.AddLines(RowLines(run, row));
}

}  // namespace zemat
