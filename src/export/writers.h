#pragma once
// The factories of the document writers, one per writer file; the format table names them.
#include <memory>

#include "export/document_writer.h"

namespace zemat {

std::unique_ptr<DocumentWriter> MakeHtmlWriter();
std::unique_ptr<DocumentWriter> MakeExcelWriter();
#ifdef ZEMAT_WITH_XLSX
// The workbook through libxlsxwriter (makes its own file).
std::unique_ptr<DocumentWriter> MakeXlsxWriter();
#endif
#ifdef ZEMAT_WITH_PDF
// The hand-over report: gathers the rows, draws through TZorCustomExport::RenderReport.
std::unique_ptr<DocumentWriter> MakePdfReportWriter();
#endif
// TXT also serves the clipboard: the clipboard holds the same text.
std::unique_ptr<DocumentWriter> MakeTxtWriter();
std::unique_ptr<DocumentWriter> MakeCsvWriter();
std::unique_ptr<DocumentWriter> MakeTabWriter();
// RTF serves both the RTF and the word-processor entry.
std::unique_ptr<DocumentWriter> MakeRtfWriter();
std::unique_ptr<DocumentWriter> MakeDifWriter();
std::unique_ptr<DocumentWriter> MakeSylkWriter();

}  // namespace zemat
