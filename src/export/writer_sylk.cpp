// SYLK: one "C" record per cell, every grid value a quoted text value. Only the table goes in.
// X follows the column's index in the source, so a column left out leaves a gap; Y is the
// engine's SylkLine (1 for the caption row).
#include <charconv>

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

  void Finish(ExportRun& run) override { run.out.AddLine("E"); }

 private:
  // The row's cell records. The caption row leaves the row-number column X1 empty: no record
  // for it.
  static void AddRecords(ExportRun& run, const ExportRow& row) {
    char y[24] = ";Y";
    char* end = std::to_chars(y + 2, y + sizeof y - 2, run.engine.Walk().SylkLine).ptr;
    *end++ = ';';
    *end++ = 'K';
    const std::string_view yPart(y, static_cast<size_t>(end - y));
    const int shift = run.Has(X::xoRowNumbers) ? 2 : 1;
    if (row.numbered) AppendSylkRecord(run.out, 1, yPart, row.rowNumber);
    for (const ExportCell& cell : row.cells) AppendSylkRecord(run.out, cell.column + shift, yPart, cell.text);
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeSylkWriter() { return std::make_unique<SylkWriter>(); }

}  // namespace zemat
