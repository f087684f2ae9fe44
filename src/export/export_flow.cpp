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
  // Every file export asks where it goes: a name kept from the last export would silently
  // replace that document. The clipboard needs no file name, so it never asks for one.
  if (exportType_ != TZorExportType::xtClipboard && ExportStyle == TZorExportStyle::xsFile) {
    auto chosen = ChooseFileName();
    if (!chosen) return {ExportResult::Status::Cancelled, "", ""};
    FileName = *chosen;
  }
  return Export();
}

std::optional<std::string> TZorCustomExport::ChooseFileName() {
  const std::string extension = DefaultExtension();
  SaveRequest request{Messages.SaveTitle, FileFilter(), extension, SaveDialogFolder,
                      SuggestedName.empty() ? "" : SuggestedName + "." + extension};
  for (;;) {
    std::optional<std::string> chosen = desk_.dialogs.AskSaveFileName(request);
    if (!chosen) return std::nullopt;
    // Asked about the name the document really gets, which may differ from the one typed.
    const std::string document = WithExtension(*chosen, extension);
    const bool free = !AskBeforeReplacing || !PathExists(document);
    if (free || desk_.messages.AskYesNo(document + " already exists.\nReplace it?")) return chosen;
    // No: back to the dialog, at the refused name.
    request.folder = FolderOf(document);
    request.suggestedName = FileNameOf(document);
  }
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
    name = WithExtension(FileName, DefaultExtension());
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
