#pragma once
// The hand-over report as a PDF: A4 portrait, its typeface embedded, a header with company,
// technician, instrument and serial number, one block per measurement or test series, page
// numbers and the signature lines. Drawn with Qt's PDF writer; needs a Qt GUI application (see
// offscreen_gui.h), never a window.
#include <string>

#include "export/report_document.h"

namespace zemat::report {

// The PDF's bytes.
std::string PdfReportBytes(const ReportDocument& report);

}  // namespace zemat::report
