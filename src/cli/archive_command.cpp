/*
 * Runs one archive action from the command line. It builds a CliDesk and a Station, loads the
 * settings and resolves the archive path. It then opens the archive without creating it and lists,
 * shows, deletes or exports one readout. Errors go through the desk's ShowError, so they reach
 * stderr and count in ErrorsShown. The returned value is the process exit status: kSuccess,
 * kDeclined or kFailed.
 */
#include "cli/archive_command.h"

#include <iostream>
#include <memory>

#include "archive/archive.h"
#include "base/program_folder.h"
#include "cli/archive_listing.h"
#include "cli/command_line.h"
#include "cli/terminal_text.h"
#include "config/settings_file.h"
#include "station/archive_export.h"
#include "station/station.h"

namespace zemat::cli {

namespace {

int ListReadouts(Archive& archive, const ArchiveRequest& request, std::ostream& out) {
  const std::vector<ArchiveEntry> entries = archive.List({"", request.serial});
  out << (request.json ? ListJson(entries) : ListText(entries));
  return kSuccess;
}

// The question is answered by CliDesk::AskYesNo, from --yes, the terminal, or "no" when there is
// no terminal. A "no" returns kDeclined and leaves the archive untouched.
int DeleteReadout(Archive& archive, const ArchiveEntry& entry, CliDesk& desk, std::ostream& out) {
  const std::string question = "Delete readout " + std::to_string(entry.id) + " (" + entry.unit + " " +
                               entry.serialNumber + ", read " + LocalTimeText(entry.readAt) + ", " +
                               RecordsText(entry) + " records) from the archive?";
  if (!desk.AskYesNo(question)) return kDeclined;
  archive.Delete(entry.id);
  out << "Readout " << entry.id << " deleted.\n";
  return kSuccess;
}

int ExportReadout(Station& station, const ArchivedReadout& archived, const ArchiveRequest& request, CliDesk& desk,
                  std::ostream& out) {
  const ExportResult result =
      ExportArchived(station, archived, request.asRead ? ArchivedLayout::AsRead : ArchivedLayout::Current);
  // Cancelled and failed exports both give kFailed. Success also needs the document path printed
  // and no error shown through the desk during the export.
  if (result.status == ExportResult::Status::Cancelled || result.Failed()) return kFailed;
  const bool written = PrintDocumentPath(request.document, desk, out);
  return written && desk.ErrorsShown() == 0 ? kSuccess : kFailed;
}

}  // namespace

int RunArchiveCommand(const ArchiveRequest& request, std::istream& in, std::ostream& out, std::ostream& err,
                      Terminal terminal) {
  if (!ArchiveSupported()) {
    err << "zemat-export: this build of the program keeps no readout archive\n";
    return kFailed;
  }
  CliDesk desk(in, out, err, terminal);
  desk.assumeYes = request.assumeYes;
  AnswerExportDialogs(request.document, desk);
  Station station(desk);
  ActAsCommandLine(station);
  const std::string settingsPath = LoadStationSettings(station, request.settingsPath, desk);
  // Runs after the settings are loaded, so the document request's encoding choice is applied on
  // top of the loaded value rather than being overwritten by it.
  station.settings.TextEncodingIndex = TextEncodingIndexOf(request.document, station.settings.TextEncodingIndex);
  // --archive wins; otherwise the settings' archive file is resolved together with the path the
  // settings came from.
  const std::string path =
      request.archivePath.empty() ? ArchivePathOf(station.settings.ArchiveFile, settingsPath) : request.archivePath;

  std::unique_ptr<Archive> archive;
  try {
    ArchiveOpenOptions existing;
    existing.create = false;  // looking at an archive never makes one
    archive = Archive::Open(path, existing);
  } catch (const ArchiveError& error) {
    // A missing archive is not an error for "list": nothing has been archived yet. The command
    // prints an empty list ("[]" with --json, nothing as text) and succeeds. For every other
    // action a missing archive fails.
    if (error.kind() == ArchiveError::Kind::Missing && request.action == ArchiveAction::List) {
      err << "zemat-export: no readouts archived yet (" << path << ")\n";
      out << (request.json ? "[]\n" : "");
      return kSuccess;
    }
    desk.ShowError(error.what());
    return kFailed;
  }
  // A read-only archive is still used; the user is only told why it cannot be changed.
  if (archive->ReadOnly()) desk.ShowInfo(archive->ReadOnlyReason());

  try {
    if (request.action == ArchiveAction::List) return ListReadouts(*archive, request, out);
    const std::optional<ArchiveEntry> entry = archive->Entry(request.id);
    // Load runs only when the entry exists. A missing entry and a failed load both produce the
    // same "no readout" error.
    const std::optional<ArchivedReadout> archived = entry ? archive->Load(request.id) : std::nullopt;
    if (!entry || !archived) {
      desk.ShowError("There is no readout " + std::to_string(request.id) + " in the archive " + path);
      return kFailed;
    }
    switch (request.action) {
      case ArchiveAction::Show: out << ShowText(*entry, *archived); return kSuccess;
      case ArchiveAction::Delete: return DeleteReadout(*archive, *entry, desk, out);
      case ArchiveAction::Export:
        // ExportArchived works through the station, so its archive is pointed at the same file
        // that was opened here.
        station.archive.SetPath(path);
        return ExportReadout(station, *archived, request, desk, out);
      // "list" returned above; this case only keeps the switch complete and ends in kFailed.
      case ArchiveAction::List: break;
    }
  } catch (const ArchiveError& error) {
    // An ArchiveError raised while acting is reported, and the command fails.
    desk.ShowError(error.what());
  }
  return kFailed;
}

}  // namespace zemat::cli
