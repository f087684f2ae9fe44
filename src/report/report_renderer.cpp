#include "report/report_renderer.h"

#include <QGuiApplication>
#include <memory>
#include <optional>

#include "export/output_sink.h"
#include "report/pdf_report.h"

namespace zemat::report {

namespace {

// A Qt GUI application on the "offscreen" platform: fonts and painting without a display.
class OffscreenGui {
 public:
  OffscreenGui() : previous_(qInstallMessageHandler(&Quiet)), app_(argc_, argv_) { forward_ = previous_; }
  ~OffscreenGui() { qInstallMessageHandler(previous_); }
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  // A command line without a desktop session has no runtime folder; Qt says so on stderr, where
  // the technician would take it for a fault of the export. Every other message is passed on.
  static void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    if (forward_ != nullptr) forward_(type, context, message);
  }
  static inline QtMessageHandler forward_ = nullptr;

  QtMessageHandler previous_;
  char name_[12] = "zemat";
  char platformOption_[12] = "-platform";
  char platform_[12] = "offscreen";
  char* argv_[4] = {name_, platformOption_, platform_, nullptr};
  int argc_ = 3;
  QGuiApplication app_;
};

}  // namespace

ReportRenderer PdfReportRenderer() {
  // Made at the first report when the program has no Qt application of its own, and ended with
  // the last copy of the renderer (the command's station), before the program ends.
  auto gui = std::make_shared<std::optional<OffscreenGui>>();
  return [gui](const ReportDocument& report, OutputSink& out) {
    if (QCoreApplication::instance() == nullptr) gui->emplace();
    const std::string bytes = PdfReportBytes(report);
    if (bytes.empty()) throw ExportFailure("the PDF report could not be drawn");
    out.Append(bytes);
  };
}

}  // namespace zemat::report
