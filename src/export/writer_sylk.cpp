// SYLK: one "C" record per cell, every grid value a quoted text value. Only the table goes in.
// X follows the column's index in the source, so a column left out leaves a gap; Y is the
// engine's SylkLine (1 for the caption row).
#include <charconv>

#include "export/custom_export.h"
#include "export/in_place_text.h"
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
    const size_t most = SylkRecordMost(yPart.size(), 0) * (row.cells.size() + 1) + 2 * row.textBytes;
    run.out.Put(most, [&](InPlaceText& out) {
      char* at = out.End();
      if (row.numbered) at = PutSylkRecord(at, 1, yPart, row.rowNumber);
      for (const ExportCell& cell : row.cells) at = PutSylkRecord(at, cell.column + shift, yPart, cell.text);
      out.SetEnd(at);
    });
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeSylkWriter() { return std::make_unique<SylkWriter>(); }

}  // namespace zemat
