#include "cli/document_report.h"

#include <filesystem>
#include <iostream>

namespace zemat::cli {

namespace fs = std::filesystem;

bool ReportDocument(const DocumentRequest& request, CliDesk& desk, std::ostream& out) {
  if (request.format == TZorExportType::xtClipboard) {
    if (desk.ClipboardWritten()) return true;
    desk.ShowError("No data were put on the clipboard");
    return false;
  }
  if (request.view) {
    if (desk.OpenedDocuments().empty()) {
      desk.ShowError("No document was written");
      return false;
    }
    out << "Document: " << desk.OpenedDocuments().back() << '\n';
    return true;
  }
  // The engine gives the file the extension of its format, whatever the name ended in.
  fs::path written = fs::absolute(request.outputPath);
  if (!desk.SaveExtension().empty()) written.replace_extension("." + desk.SaveExtension());
  std::error_code ec;
  if (!fs::exists(written, ec)) {
    desk.ShowError("The document was not written: " + written.string());
    return false;
  }
  out << "Exported to " << written.string() << '\n';
  return true;
}

void AnswerExportDialogs(const DocumentRequest& request, CliDesk& desk) {
  desk.exportChoice.type = request.format;
  desk.exportChoice.view = request.view;
  if (!request.outputPath.empty()) desk.exportChoice.outputPath = fs::absolute(request.outputPath).string();
}

}  // namespace zemat::cli
