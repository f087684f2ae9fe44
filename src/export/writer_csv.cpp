// Comma-separated text. Header and footer texts, rules and the date line are left out so that
// a spreadsheet reads nothing but the table.
#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

// Inner quotes doubled; enclosed in quotes when the text holds a blank or a comma (what the
// readers of these files always got) and also when it holds a quote, CR or LF, without which a
// reader would take the quotes literally or break the record.
void AppendField(std::string& line, std::string_view text) {
  const bool enclose = text.find_first_of(" ,\"\r\n") != std::string_view::npos;
  if (enclose) line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  if (enclose) line += '"';
}

class CsvWriter : public DocumentWriter {
 public:
  void CaptionRow(ExportRun& run, const ExportRow& row) override { run.out.AddLine(RowText(run, row)); }
  void DataRow(ExportRun& run, const ExportRow& row) override { run.out.AddLine(RowText(run, row)); }


 private:
  static std::string RowText(const ExportRun& run, const ExportRow& row) {
    std::string line;
    if (row.numbered) {
      AppendField(line, row.rowNumber);
      line += ',';
    } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
      line += ',';
    }
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) line += ',';
      AppendField(line, row.cells[i].text);
    }
    return line;
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace zemat
