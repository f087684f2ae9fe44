// SYLK: one "C" record per cell, every grid value a quoted text value. Only the table goes in.
// X follows the column's index in the source, so a column left out leaves a gap; Y is the
// engine's SylkLine (1 for the caption row).
#include "export/custom_export.h"
#include "export/interchange_text.h"
#include "export/writers.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

class SylkWriter : public DocumentWriter {
 public:
  void Prologue(ExportRun& run) override { run.out.AddLine("ID;P" + InterchangeTitle(run.engine)); }

  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddRecords(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) override { AddRecords(run, row); }

  void Deliver(ExportRun& run) override {
    run.out.AddLine("E");
    SaveOutput(run);
  }

  // The row's cell records, lines joined by CR LF.
  std::string RowText(const ExportRun& run, const ExportRow& row) const override {
    std::string text;
    for (const auto& line : RowLines(run, row)) {
      if (!text.empty()) text += "\r\n";
      text += line;
    }
    return text;
  }

 private:
  static std::string Record(int x, int y, std::string_view text) {
    return "C;X" + std::to_string(x) + ";Y" + std::to_string(y) + ";K" + SylkTextValue(text);
  }

  // The caption row leaves the row-number column X1 empty: no record for it.
  static std::vector<std::string> RowLines(const ExportRun& run, const ExportRow& row) {
    const int y = run.engine.Walk().SylkLine;
    const int shift = run.Has(X::xoRowNumbers) ? 2 : 1;
    std::vector<std::string> lines;
    lines.reserve(row.cells.size() + 1);
    if (row.numbered) lines.push_back(Record(1, y, row.rowNumber));
    for (const ExportCell& cell : row.cells) lines.push_back(Record(cell.column + shift, y, cell.text));
    return lines;
  }

  static void AddRecords(ExportRun& run, const ExportRow& row) { run.out.AddLines(RowLines(run, row)); }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeSylkWriter() { return std::make_unique<SylkWriter>(); }

}  // namespace zemat
