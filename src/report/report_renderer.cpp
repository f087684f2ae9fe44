#include "report/report_renderer.h"

#include <QGuiApplication>

#include "export/output_sink.h"
#include "report/pdf_report.h"

namespace zemat::report {

namespace {

// A Qt GUI application on the "offscreen" platform: fonts and painting without a display.
class OffscreenGui {
 public:
  OffscreenGui() : quiet_(QuietHandler()), app_(argc_, argv_) {}

 private:
  // A command line without a desktop session has no runtime folder; Qt says so on stderr, where
  // the technician would take it for a fault of the export. Every other message is passed on.
  static QtMessageHandler QuietHandler() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) return;
      if (previous != nullptr) previous(type, context, message);
    });
    return previous;
  }

  QtMessageHandler quiet_;
  char name_[12] = "zemat";
  char platformOption_[12] = "-platform";
  char platform_[12] = "offscreen";
  char* argv_[4] = {name_, platformOption_, platform_, nullptr};
  int argc_ = 3;
  QGuiApplication app_;
};

// Made once and kept for the rest of the process: Qt's font database and platform live as long
// as their application, and a second application in one process is not worth the risk.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static OffscreenGui* gui = new OffscreenGui;
  (void)gui;
}

}  // namespace

ReportRenderer PdfReportRenderer() {
  return [](const ReportDocument& report, OutputSink& out) {
    EnsureGuiApplication();
    const std::string bytes = PdfReportBytes(report);
    if (bytes.empty()) throw ExportFailure("the PDF report could not be drawn");
    out.Append(bytes);
  };
}

}  // namespace zemat::report
