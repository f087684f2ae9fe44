// The native spreadsheet: the engine's rows become cells of one sheet through TZorNativeExcel,
// set up by the EXCEL options (fonts, page header and footer, margins, column widths). The
// sheet's head and its cell formats are made while the caption row and the first data row are
// written; from then on the cells stream into the document.
#include "export/custom_export.h"
#include "export/excel_cell_value.h"
#include "export/native_excel.h"
#include "export/writers.h"

namespace zemat {
namespace {

using E = TZorExportExcelOptions;

constexpr int kHeaderFont = 1, kTableFont = 2;

TZorBIFFVersion BiffOf(TZorExcelVersion version) {
  switch (version) {
    case TZorExcelVersion::xls21: return TZorBIFFVersion::bvBIFF2;
    case TZorExcelVersion::xls30: return TZorBIFFVersion::bvBIFF3;
    case TZorExcelVersion::xls40: return TZorBIFFVersion::bvBIFF4;
    case TZorExcelVersion::xls50: return TZorBIFFVersion::bvBIFF5;
  }
  return TZorBIFFVersion::bvBIFF5;
}

TZorExcelAlignment AlignmentOf(CellAlignment alignment) {
  switch (alignment) {
    case CellAlignment::None: return TZorExcelAlignment::eaGeneral;
    case CellAlignment::Left: return TZorExcelAlignment::eaLeft;
    case CellAlignment::Right: return TZorExcelAlignment::eaRight;
    case CellAlignment::Centre: return TZorExcelAlignment::eaCenter;
  }
  return TZorExcelAlignment::eaGeneral;
}

class ExcelWriter : public DocumentWriter {
 public:
  std::string OutputName(const std::string& requested) const override { return SpreadsheetFileName(requested); }

  void Prologue(ExportRun& run) override {
    const TZorExcelOptions& options = run.engine.EXCEL;
    sheet_.MoveAfterEnter = TZorMoveAfterEnter::maRight;
    sheet_.SetColumn(1);
    sheet_.SetRow(1);
    sheet_.Borders = {};
    sheet_.Alignment = TZorExcelAlignment::eaGeneral;
    sheet_.SetBIFF(BiffOf(options.ExcelVersion));
    sheet_.Restart();
    sheet_.AddFont(&options.DefaultFont);
    sheet_.AddFont(&options.HeaderFont);
    sheet_.AddFont(&options.TableFont);
    if (!options.Header.empty()) sheet_.PageHeader(options.Header);
    if (!options.Footer.empty()) sheet_.PageFooter(options.Footer);
    if (options.Options.Has(E::reSetMargins)) {
      sheet_.Margin(TZorExcelMargin::Left, options.LeftMargin);
      sheet_.Margin(TZorExcelMargin::Bottom, options.BottomMargin);
      sheet_.Margin(TZorExcelMargin::Top, options.TopMargin);
      sheet_.Margin(TZorExcelMargin::Right, options.RightMargin);
    }
    if (options.Options.Has(E::reSetColumnWidths))
      sheet_.ColumnWidths(1, TZorNativeExcel::kLastColumn, options.ColumnWidth);
  }

  void CaptionRow(ExportRun& run, const ExportRow& row) override {
    if (run.Has(TZorExportOptions::xoRowNumbers)) {
      sheet_.SetActiveFont(kHeaderFont);
      sheet_.WriteBlank();
    }
    WriteCells(run, row, kHeaderFont);
  }

  void DataRow(ExportRun& run, const ExportRow& row) override {
    const TZorExcelOptions& options = run.engine.EXCEL;
    sheet_.SetRow(sheet_.Row() + 1);
    sheet_.SetColumn(1);
    if (row.numbered) {
      sheet_.SetActiveFont(kTableFont);
      sheet_.Borders = options.Options.Has(E::reUseBorders) ? kAllExcelBorders : TZorExcelBorderSet{};
      sheet_.WriteValue(RowNumberCellValue(row.rowNumber, options.Options.Has(E::reCellsAsText)));
    }
    WriteCells(run, row, kTableFont);
    // Every cell format of the sheet is known now: the rest streams.
    if (!sheet_.Streaming()) sheet_.StreamTo(run.out);
  }

  // Rules and the date line are for the text formats only: the sheet ends with the table.
  void Finish(ExportRun& run) override {
    if (!sheet_.Streaming()) sheet_.StreamTo(run.out);
    sheet_.Protection(run.engine.EXCEL.Protected);
    sheet_.Close();
  }

 private:
  void WriteCells(const ExportRun& run, const ExportRow& row, int font) {
    const TZorExcelOptions& options = run.engine.EXCEL;
    const bool asText = options.Options.Has(E::reCellsAsText);
    const bool borders = options.Options.Has(E::reUseBorders);
    for (const ExportCell& cell : row.cells) {
      sheet_.Alignment = AlignmentOf(cell.alignment);
      sheet_.SetActiveFont(font);
      sheet_.Borders = borders ? kAllExcelBorders : TZorExcelBorderSet{};
      sheet_.WriteValue(DataCellValue(cell.text, asText));
      sheet_.Alignment = TZorExcelAlignment::eaGeneral;
    }
  }

  TZorNativeExcel sheet_;
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeExcelWriter() { return std::make_unique<ExcelWriter>(); }

}  // namespace zemat
