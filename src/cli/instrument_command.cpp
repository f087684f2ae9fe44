/*
 * Runs info, export or clear against an instrument and reports the result as text and an exit
 * status. A CliDesk built on the given streams answers in place of the window's dialogs. A Station
 * built on that desk loads the settings, takes the command-line overrides, can log to a file, and
 * opens the archive before the instrument is touched. The operation's Outcome, the document check
 * and the errors shown on the desk together choose the exit code.
 */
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

// Prints the identity labels the instrument filled, in a fixed caption order, and leaves out the
// labels it did not send. The text is converted from Windows-1252 to UTF-8 only when stdout is a
// terminal; piped output keeps the bytes as read.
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

}  // namespace

int RunInstrumentCommand(const InstrumentRequest& request, std::istream& in, std::ostream& out, std::ostream& err,
                         Terminal terminal) {
  CliDesk desk(in, out, err, terminal);
  desk.assumeYes = request.assumeYes;
  // Set before the station runs, so that the export dialogs find their answers already on the
  // desk.
  AnswerExportDialogs(request.document, desk);

  Station station(desk);
  desk.AttachTicks(&station.ticks);
  ActAsCommandLine(station);
  const std::string settingsPath = LoadStationSettings(station, request.settingsPath, desk);
  // --encoding overrides the loaded settings. Without it, the index stays as loaded.
  station.settings.TextEncodingIndex = TextEncodingIndexOf(request.document, station.settings.TextEncodingIndex);
  if (request.fastCheck) station.settings.FastPlusExport = true;

  std::unique_ptr<FileLog> log;
  if (!request.logPath.empty()) {
    log = std::make_unique<FileLog>(request.logPath);
    // A log that cannot be opened stops the command with status 2 before any port is touched.
    if (!log->IsOpen()) {
      err << "zemat-export: cannot write the log file " << request.logPath << '\n';
      return kBadUsage;
    }
    // The exchange and the session write to the same log.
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
  // Info never archives. Export and clear archive unless --no-archive is given or archives are
  // unsupported. The path is the --archive one, otherwise it is derived from the settings' archive
  // entry and the settings path.
  if (request.operation != Operation::Info && !request.noArchive && ArchiveSupported()) {
    station.archive.SetPath(request.archivePath.empty() ? ArchivePathOf(station.settings.ArchiveFile, settingsPath)
                                                        : request.archivePath);
    // Opened before the instrument is read, so that a problem with it is said first.
    station.archive.Get();
    station.archive.TellIfReadOnly();
  }

  // Stays Failed only if the switch matches no operation.
  Outcome outcome = Outcome::Failed;
  switch (request.operation) {
    case Operation::Info: outcome = station.StartInfo(driver->family); break;
    case Operation::Export: outcome = station.ExecuteExport(driver->family); break;
    case Operation::Clear: outcome = station.ClearMemory(driver->family); break;
  }

  // Also after a failed read: the records that came are kept.
  const auto sayArchived = [&] {
    if (station.lastArchivedId)
      out << "Archived as readout " << *station.lastArchivedId << " in " << station.archive.Path() << '\n';
  };
  switch (outcome) {
    // Declined returns 3 without printing anything more.
    case Outcome::Declined: return kDeclined;
    case Outcome::Failed: sayArchived(); return kFailed;
    case Outcome::Done:
    case Outcome::Incomplete: break;
  }
  // Short-circuit: only an export checks and prints its document path, while info and clear count
  // as having a document.
  const bool documentOk = request.operation != Operation::Export || PrintDocumentPath(request.document, desk, out);
  sayArchived();
  if (request.operation == Operation::Info) PrintLabels(desk, out, terminal.stdoutIsTerminal);
  if (request.operation == Operation::Clear) out << "Instrument memory cleared.\n";
  // An incomplete read exits 1 even after printing its document. A missing document, or any error
  // shown on the desk during the run, also exits 1.
  if (outcome == Outcome::Incomplete || !documentOk || desk.ErrorsShown() > 0) return kFailed;
  return kSuccess;
}

}  // namespace zemat::cli
