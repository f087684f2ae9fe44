// Tab-separated text: the texts as they stand, one tab between fields.
#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

class TabWriter : public DocumentWriter {
 public:
  void CaptionRow(ExportRun& run, const ExportRow& row) override { run.out.AddLine(RowText(run, row)); }
  void DataRow(ExportRun& run, const ExportRow& row) override { run.out.AddLine(RowText(run, row)); }
  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override {
    if (dateLine) run.out.AddLine(*dateLine);
  }


 private:
  static std::string RowText(const ExportRun& run, const ExportRow& row) {
    std::string line;
    if (row.numbered) {
      line += row.rowNumber;
      line += '\t';
    } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
      line += '\t';
    }
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) line += '\t';
      line += row.cells[i].text;
    }
    return line;
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeTabWriter() { return std::make_unique<TabWriter>(); }

}  // namespace zemat
