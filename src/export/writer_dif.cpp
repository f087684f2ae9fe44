// DIF (Data Interchange Format): one vector per column, one tuple per row, every grid value a
// text value. Only the table goes in: no rules, no date line.
#include "export/custom_export.h"
#include "export/in_place_text.h"
#include "export/interchange_text.h"
#include "export/writers.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

constexpr std::string_view kTupleStart = "-1,0\r\nBOT\r\n";

class DifWriter : public DocumentWriter {
 public:
  void Prologue(ExportRun& run) override {
    const WalkState& walk = run.engine.Walk();
    const int vectors = walk.ColumnCount + (run.Has(X::xoRowNumbers) ? 1 : 0);
    for (const std::string& line :
         {std::string("TABLE"), std::string("0,1"), DifTextValue(InterchangeTitle(run.engine)), std::string("VECTORS"),
          "0," + std::to_string(vectors), std::string("\"\""), std::string("TUPLES"),
          "0," + std::to_string(walk.RecordCount), std::string("\"\""), std::string("DATA"), std::string("0,0"),
          std::string("\"\"")})
      run.out.AddLine(line);
  }

  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddTuple(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) override { AddTuple(run, row); }

  void Finish(ExportRun& run) override {
    run.out.AddLine("-1,0");
    run.out.AddLine("EOD");
  }

 private:
  // The tuple start, then the row's value pairs: "1,0" and the text value.
  static void AddTuple(ExportRun& run, const ExportRow& row) {
    const bool numberColumn = row.numbered || (row.header && run.Has(X::xoRowNumbers));
    const size_t most = kTupleStart.size() + DifValueMost(0) * (row.cells.size() + 1) + row.textBytes;
    run.out.Put(most, [&](InPlaceText& out) {
      out.Append(kTupleStart);
      char* at = out.End();
      if (numberColumn) at = PutDifValue(at, row.rowNumber);
      for (const ExportCell& cell : row.cells) at = PutDifValue(at, cell.text);
      out.SetEnd(at);
    });
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeDifWriter() { return std::make_unique<DifWriter>(); }

}  // namespace zemat
