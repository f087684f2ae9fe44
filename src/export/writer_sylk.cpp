// SYLK: one "C" record per cell, every grid value a quoted text value. Only the table goes in.
// X follows the column's index in the source, so a column left out leaves a gap; Y is the
// engine's SylkLine (1 for the caption row).
#include "export/custom_export.h"
#include "export/interchange_text.h"
#include "export/multi_line_row_writer.h"
#include "export/writers.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

class SylkWriter : public MultiLineRowWriter {
 public:
  void Prologue(ExportRun& run) override { run.out.AddLine("ID;P" + InterchangeTitle(run.engine)); }

  void Deliver(ExportRun& run) override {
    run.out.AddLine("E");
    SaveOutput(run);
  }

 private:
  static std::string Record(int x, int y, std::string_view text) {
    return "C;X" + std::to_string(x) + ";Y" + std::to_string(y) + ";K" + SylkTextValue(text);
  }

  // The row's cell records. The caption row leaves the row-number column X1 empty: no record
  // for it.
  std::vector<std::string> RowLines(const ExportRun& run, const ExportRow& row) const override {
    const int y = run.engine.Walk().SylkLine;
    const int shift = run.Has(X::xoRowNumbers) ? 2 : 1;
    std::vector<std::string> lines;
    lines.reserve(row.cells.size() + 1);
    if (row.numbered) lines.push_back(Record(1, y, row.rowNumber));
    for (const ExportCell& cell : row.cells) lines.push_back(Record(cell.column + shift, y, cell.text));
    return lines;
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeSylkWriter() { return std::make_unique<SylkWriter>(); }

}  // namespace zemat
