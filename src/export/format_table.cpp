#include "export/format_table.h"

#include "export/writers.h"

namespace zemat {
namespace {

using T = TZorExportType;
using F = TZorDocumentFilter;

// Word and RTF share the RTF writer: a word processor opens the ".DOC" file as RTF. The clipboard
// holds the TXT text.
const ExportFormat kFormats[] = {
    {"html", "HTML", T::xtHTML, "HTML", &F::HTML, &MakeHtmlWriter},
    {"doc", "Microsoft Word", T::xtWord, "DOC", &F::Word, &MakeRtfWriter},
    {"xls", "Microsoft Excel", T::xtExcel, "XLS", &F::Excel, &MakeExcelWriter},
#ifdef ZEMAT_WITH_XLSX
    {"xlsx", "Excel Workbook (xlsx)", T::xtXLSX, "XLSX", &F::Workbook, &MakeXlsxWriter},
#endif
    {"txt", "Text", T::xtTXT, "TXT", &F::Text, &MakeTxtWriter},
    {"rtf", "Rich Text", T::xtRTF, "RTF", &F::RTF, &MakeRtfWriter},
    {"csv", "Comma-Separated Text", T::xtCSV, "CSV", &F::Comma, &MakeCsvWriter},
    {"tab", "Tab-Separated Text", T::xtTAB, "TXT", &F::Tab, &MakeTabWriter},
    {"dif", "Data Interchange Format", T::xtDIF, "DIF", &F::DIF, &MakeDifWriter},
    {"slk", "SYLK Format", T::xtSYLK, "SLK", &F::SYLK, &MakeSylkWriter},
#ifdef ZEMAT_WITH_PDF
    {"pdf", "PDF report", T::xtPDF, "PDF", &F::Report, &MakePdfReportWriter},
#endif
    {"clipboard", "Clipboard", T::xtClipboard, "TMP", nullptr, &MakeTxtWriter},
};

}  // namespace

std::span<const ExportFormat> ExportFormats() { return kFormats; }

const ExportFormat& FormatOf(TZorExportType type) {
  for (const auto& format : kFormats)
    if (format.type == type) return format;
  return kFormats[0];  // unreachable: every type has its entry (a test walks them all)
}

const ExportFormat* FindFormatById(std::string_view id) {
  for (const auto& format : kFormats)
    if (format.id == id) return &format;
  return nullptr;
}

const ExportFormat* FindFormatByItemText(std::string_view itemText) {
  for (const auto& format : kFormats)
    if (format.itemText == itemText) return &format;
  return nullptr;
}

}  // namespace zemat
