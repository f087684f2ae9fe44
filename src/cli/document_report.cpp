#include "cli/document_report.h"

#include <filesystem>
#include <iostream>

#include "base/program_folder.h"
#include "config/settings_file.h"
#include "export/output_name.h"
#ifdef ZEMAT_WITH_PDF
#include "report/report_renderer.h"
#endif

namespace zemat::cli {

namespace fs = std::filesystem;

bool PrintDocumentPath(const DocumentRequest& request, CliDesk& desk, std::ostream& out) {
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
  // The engine gives the file the extension of its format unless the name ends in it already.
  fs::path written = fs::absolute(request.outputPath);
  if (!desk.SaveExtension().empty()) written = WithExtension(written.string(), desk.SaveExtension());
  std::error_code ec;
  if (!fs::exists(written, ec)) {
    desk.ShowError("The document was not written: " + written.string());
    return false;
  }
  out << "Exported to " << written.string() << '\n';
  return true;
}

void ActAsCommandLine(Station& station) {
  // Nobody to ask whether an incomplete read should be exported: it is said on stderr, exported,
  // and the exit status says it was incomplete.
  station.askBeforeIncompleteExport = false;
  // --output names the file on purpose, and the path written is printed on stdout.
  station.engine.AskBeforeReplacing = false;
  station.sayWhereSaved = false;
#ifdef ZEMAT_WITH_PDF
  station.engine.RenderReport = report::PdfReportRenderer();
#endif
}

int TextEncodingIndexOf(const DocumentRequest& request, int fromSettings) {
  std::string name;
  for (const char c : request.encoding) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name == "utf-8" || name == "utf8") return 1;
  if (name == "cp1252" || name == "windows-1252") return 0;
  return fromSettings;
}

std::string LoadStationSettings(Station& station, const std::string& requested, CliDesk& desk) {
  const std::string path = requested.empty() ? DefaultSettingsPath(ProgramFolder()) : requested;
  for (const std::string& warning : LoadSettings(path, station.settings)) desk.ShowInfo(warning);
  RestoreFormStorage(path, station.settings);
  station.settingsPath = path;
  return path;
}

void AnswerExportDialogs(const DocumentRequest& request, CliDesk& desk) {
  desk.exportChoice.type = request.format;
  desk.exportChoice.view = request.view;
  if (!request.outputPath.empty()) desk.exportChoice.outputPath = fs::absolute(request.outputPath).string();
}

}  // namespace zemat::cli
