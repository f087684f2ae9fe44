#include "cli/instrument_command.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/command_line.h"
#include "cli/file_log.h"
#include "cli/terminal_text.h"
#include "base/program_folder.h"
#include "config/settings_file.h"
#include "station/station.h"

namespace zemat::cli {

namespace fs = std::filesystem;

namespace {

void PrintLabels(const CliDesk& desk, std::ostream& out, bool utf8) {
  static const std::pair<ValueLabel, const char*> kCaptions[] = {
      {ValueLabel::Unit, "Unit"},
      {ValueLabel::SerialNo, "Ser.Nr."},
      {ValueLabel::Version, "Version"},
      {ValueLabel::Capacity, "Capacity records:"},
      {ValueLabel::Used, "Used data records:"},
      {ValueLabel::Measurements, "Meas.data records:"},
      {ValueLabel::Extra, "Extra records:"},
  };
  for (const auto& [label, caption] : kCaptions) {
    const auto it = desk.Labels().find(label);
    if (it == desk.Labels().end()) continue;
    // Control characters as the log shows them: one label per line, whatever the instrument sent.
    const std::string text = VisibleControls(it->second);
    out << caption << ' ' << (utf8 ? Utf8FromWindows1252(text) : text) << '\n';
  }
}

// Where the document went; false (with a message) when the engine wrote none.
bool ReportDocument(const InstrumentRequest& request, CliDesk& desk, std::ostream& out) {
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

}  // namespace

int RunInstrumentCommand(const InstrumentRequest& request, std::istream& in, std::ostream& out, std::ostream& err,
                         Terminal terminal) {
  CliDesk desk(in, out, err, terminal);
  desk.assumeYes = request.assumeYes;
  desk.exportChoice.type = request.format;
  desk.exportChoice.view = request.view;
  if (!request.outputPath.empty()) desk.exportChoice.outputPath = fs::absolute(request.outputPath).string();

  Station station(desk);
  desk.AttachTicks(&station.ticks);
  // Nobody to ask whether an incomplete read should be exported: it is said on stderr, exported,
  // and the exit status says it was incomplete.
  station.askBeforeIncompleteExport = false;
  const std::string settingsPath =
      request.settingsPath.empty() ? DefaultSettingsPath(ProgramFolder()) : request.settingsPath;
  LoadSettings(settingsPath, station.settings);
  RestoreFormStorage(settingsPath, station.settings);
  station.settingsPath = settingsPath;

  std::unique_ptr<FileLog> log;
  if (!request.logPath.empty()) {
    log = std::make_unique<FileLog>(request.logPath);
    if (!log->IsOpen()) {
      err << "zemat-export: cannot write the log file " << request.logPath << '\n';
      return kBadUsage;
    }
    station.exchange.SetLog(log.get());
    station.session.SetLog(log.get());
  }

  const InstrumentDriver* driver = FindDriver(request.family);
  if (driver == nullptr) {
    err << "zemat-export: unknown family " << request.family << '\n';
    return kBadUsage;
  }
  // The window fills its port list once at start; the family A port choice relies on it.
  if (!driver->directSession) station.FillPortList();

  Outcome outcome = Outcome::Failed;
  switch (request.operation) {
    case Operation::Info: outcome = station.StartInfo(driver->family); break;
    case Operation::Export: outcome = station.ExecuteExport(driver->family); break;
    case Operation::Clear: outcome = station.ClearMemory(driver->family); break;
  }

  switch (outcome) {
    case Outcome::Declined: return kDeclined;
    case Outcome::Failed: return kFailed;
    case Outcome::Done:
    case Outcome::Incomplete: break;
  }
  const bool documentOk = request.operation != Operation::Export || ReportDocument(request, desk, out);
  if (request.operation == Operation::Info) PrintLabels(desk, out, terminal.stdoutIsTerminal);
  if (request.operation == Operation::Clear) out << "Instrument memory cleared.\n";
  if (outcome == Outcome::Incomplete || !documentOk || desk.ErrorsShown() > 0) return kFailed;
  return kSuccess;
}

}  // namespace zemat::cli
