// Comma-separated text. Header and footer texts, rules and the date line are left out so that
// a spreadsheet reads nothing but the table.
#include "export/byte_set.h"
#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

// A field holding one of these is enclosed in quotes: a blank or a comma (what the readers of
// these files always got), and also a quote, CR or LF, without which a reader would take the
// quotes literally or break the record.
constexpr ByteSet kEnclosed(" ,\"\r\n");

// Inner quotes doubled; most fields need nothing and are copied whole.
void AppendField(OutputSink& out, std::string_view text) {
  const size_t first = kEnclosed.FirstIn(text);
  if (first == text.size()) {
    out.Append(text);
    return;
  }
  out.Append('"');
  for (size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
    out.Append(text.substr(0, quote + 1));
    out.Append('"');
  }
  out.Append(text);
  out.Append('"');
}

class CsvWriter : public DocumentWriter {
 public:
  Utf8Output TakesUtf8() const override { return Utf8Output::WithByteOrderMark; }
  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }

 private:
  static void AddRow(ExportRun& run, const ExportRow& row) {
    OutputSink& out = run.out;
    if (row.numbered) {
      AppendField(out, row.rowNumber);
      out.Append(',');
    } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
      out.Append(',');
    }
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) out.Append(',');
      AppendField(out, row.cells[i].text);
    }
    out.Append(std::string_view("\r\n", 2));
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace zemat
