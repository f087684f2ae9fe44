// The clipboard: the TXT layout, delivered as text instead of a file.
#include "export/custom_export.h"
#include "export/writer_txt.h"
#include "export/writers.h"

namespace zemat {
namespace {

class ClipboardWriter : public FixedWidthTextWriter {
 public:
  void Deliver(ExportRun& run) override {
    if (!run.desk.platform.SetClipboardText(run.out.Bytes())) throw ExportFailure("the clipboard could not be opened");
    if (run.Has(TZorExportOptions::xoClipboardMessage)) run.desk.messages.ShowInfo(run.engine.Messages.CopiedToClipboard);
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeClipboardWriter() { return std::make_unique<ClipboardWriter>(); }

}  // namespace zemat
