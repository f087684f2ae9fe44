// The hand-over report: the rows are gathered into blocks as the walk goes and drawn at the end
// by the renderer the front end gives the engine (the core has no drawing library). Its bytes go
// through the engine's atomic save like every other document.
#include "export/custom_export.h"
#include "export/export_date.h"
#include "export/report_collector.h"
#include "export/writers.h"

namespace zemat {

namespace {

class PdfReportWriter final : public DocumentWriter {
 public:
  // The headings are the quantities of every block: taken whatever the caption option says.
  bool AlwaysNeedsCaptions() const override { return true; }

  // The collector reads each cell's untruncated value: a report shows every character of a cell.
  void CaptionRow(ExportRun&, const ExportRow& row) override { collector_.Captions(row.cells); }
  void DataRow(ExportRun&, const ExportRow& row) override { collector_.Row(row.cells); }

  void Finish(ExportRun& run) override {
    const TZorCustomExport& engine = run.engine;
    if (!engine.RenderReport) throw ExportFailure("this program was built without PDF reports");
    ReportDocument report;
    report.heading = engine.Report;
    if (engine.LocalTime) report.createdAt = ExportDateTimeText(engine.LocalTime());
    report.blocks = collector_.TakeBlocks();
    engine.RenderReport(report, run.out);
  }

 private:
  ReportCollector collector_;
};

}  // namespace

std::unique_ptr<DocumentWriter> MakePdfReportWriter() { return std::make_unique<PdfReportWriter>(); }

}  // namespace zemat
