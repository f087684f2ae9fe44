// The road of one export from the user's side: the format-selection dialog, the save dialog in
// file style, a temporary name in view style, and opening the finished document.
#include "base/atomic_file.h"
#include "export/custom_export.h"
#include "export/export_selection.h"
#include "export/output_name.h"

namespace zemat {

ExportResult TZorCustomExport::Execute() {
  ExportSelection selection(*this);
  if (!desk_.dialogs.RunExportSelection(selection)) return {ExportResult::Status::Cancelled, "", ""};
  // The clipboard needs no file name, so it never asks for one.
  if (exportType_ != TZorExportType::xtClipboard && FileName.empty() &&
      ExportStyle == TZorExportStyle::xsFile) {
    auto chosen = desk_.dialogs.AskSaveFileName(Messages.SaveTitle, FileFilter(), DefaultExtension(), SaveDialogFolder);
    if (!chosen) return {ExportResult::Status::Cancelled, "", ""};
    FileName = *chosen;
  }
  return Export();
}

ExportResult TZorCustomExport::Export() {
  using S = ExportResult::Status;
  if (!HasSource()) return {S::Failed, "", "there is no data source"};
  BeginExport();
  if (exportType_ == TZorExportType::xtClipboard) {
    ExportResult result = ExportToFile("");
    EndExport();
    return result;
  }
  const bool view = ExportStyle == TZorExportStyle::xsView;
  if (!view && FileName.empty()) {
    EndExport();
    return {S::Failed, "", "no file name was given"};
  }

  std::string name;
  if (view) {
    std::string reason;
    if (!ReserveViewName(TempDir, "ZOR", DefaultExtension(), name, reason)) {
      EndExport();
      return {S::Failed, TempDir, reason};
    }
  } else {
    name = ChangeFileExt(FileName, DefaultExtension());
  }

  ExportResult result = ExportToFile(name);
  if (view) {
    // Only a complete document is opened; the empty placeholder of a failed one goes away.
    if (result.status == S::Written) desk_.platform.OpenDocument(name);
    else RemoveFile(name);
  }
  EndExport();
  return result;
}

}  // namespace zemat
