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
  // A tab before each field but the first, CR LF after the last.
  static void AddRow(ExportRun& run, const ExportRow& row) {
    const bool numberColumn = row.numbered || (row.header && run.Has(TZorExportOptions::xoRowNumbers));
    run.out.Put(row.textBytes + row.cells.size() + 3, [&](auto& out) {
      if (numberColumn) {
        out.Append(row.rowNumber);
        out.Append('\t');
      }
      for (size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) out.Append('\t');
        out.Append(row.cells[i].text);
      }
      out.Append(std::string_view("\r\n", 2));
    });
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeTabWriter() { return std::make_unique<TabWriter>(); }

}  // namespace zemat
