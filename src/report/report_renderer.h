#pragma once
// The engine's PDF renderer (TZorCustomExport::RenderReport). The window program has its Qt
// application already; a program without one (the command line) gets an offscreen Qt GUI
// application the first time a report is drawn, kept until the renderer is dropped.
#include "export/report_document.h"

namespace zemat::report {

ReportRenderer PdfReportRenderer();

}  // namespace zemat::report
