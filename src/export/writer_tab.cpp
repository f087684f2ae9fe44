// Tab-separated text: the texts as they stand, one tab between fields.
#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

class TabWriter : public DocumentWriter {
 public:
  Utf8Output TakesUtf8() const override { return Utf8Output::Plain; }
  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }
  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override {
    if (dateLine) run.out.AddLine(*dateLine);
  }

 private:
  static void AddRow(ExportRun& run, const ExportRow& row) {
    OutputSink& out = run.out;
    if (row.numbered) {
      out.Append(row.rowNumber);
      out.Append('\t');
    } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
      out.Append('\t');
    }
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) out.Append('\t');
      out.Append(row.cells[i].text);
    }
    out.Append(std::string_view("\r\n", 2));
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeTabWriter() { return std::make_unique<TabWriter>(); }

}  // namespace zemat
