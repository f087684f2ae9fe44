// DIF (Data Interchange Format): one vector per column, one tuple per row, every grid value a
// text value. Only the table goes in: no header or footer text, no rules, no date line.
#include "export/custom_export.h"
#include "export/interchange_text.h"
#include "export/multi_line_row_writer.h"
#include "export/writers.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

class DifWriter : public MultiLineRowWriter {
 public:
  void Prologue(ExportRun& run) override {
    const WalkState& walk = run.engine.Walk();
    const int vectors = walk.ColumnCount + (run.Has(X::xoRowNumbers) ? 1 : 0);
    run.out.AddLines({"TABLE", "0,1", DifTextValue(InterchangeTitle(run.engine)), "VECTORS",
                      "0," + std::to_string(vectors), "\"\"", "TUPLES", "0," + std::to_string(walk.RecordCount),
                      "\"\"", "DATA", "0,0", "\"\""});
  }

  void Deliver(ExportRun& run) override {
    run.out.AddLines({"-1,0", "EOD"});
    SaveOutput(run);
  }

 protected:
  // The row's value pairs: "1,0" and the text value.
  std::vector<std::string> RowLines(const ExportRun& run, const ExportRow& row) const override {
    std::vector<std::string> lines;
    lines.reserve(2 * row.cells.size() + 2);
    if (row.numbered) {
      lines.emplace_back("1,0");
      lines.push_back(DifTextValue(row.rowNumber));
    } else if (row.header && run.Has(X::xoRowNumbers)) {
      lines.emplace_back("1,0");
      lines.emplace_back("\"\"");
    }
    for (const ExportCell& cell : row.cells) {
      lines.emplace_back("1,0");
      lines.push_back(DifTextValue(cell.text));
    }
    return lines;
  }

  std::vector<std::string> RowOpening() const override { return {"-1,0", "BOT"}; }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeDifWriter() { return std::make_unique<DifWriter>(); }

}  // namespace zemat
