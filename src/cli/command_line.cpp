/*
 * Builds the zemat-export command tree with CLI11, parses argv and hands the result to the port,
 * archive or instrument runner. All the instrument commands fill one InstrumentRequest, and the
 * archive commands fill one ArchiveRequest. The --format text is shared by both exports and
 * becomes a document type only after parsing, in TakeDocumentChoice. Help, version and parse
 * errors come out of parse as exceptions and end here with an exit status. After a successful
 * parse exactly one top-level subcommand was given, so the parsed() checks choose the single
 * runner to call.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "base/version.h"
#include "cli/archive_command.h"
#include "cli/file_log.h"
#include "cli/instrument_command.h"
#include "cli/ports_command.h"
#include "export/format_table.h"
#include "instruments/driver.h"

namespace zemat::cli {

namespace {

// The --format ids, in the order of the format table.
std::vector<std::string> FormatIds() {
  std::vector<std::string> ids;
  for (const ExportFormat& format : ExportFormats()) ids.emplace_back(format.id);
  return ids;
}

// The --family ids and their help text ("a (QVR 310), b (RZ470), ..."), from the driver table.
std::vector<std::string> FamilyIds() {
  std::vector<std::string> ids;
  for (const InstrumentDriver* driver : InstrumentDrivers()) ids.emplace_back(driver->id);
  return ids;
}

// The first entry follows the colon and gets a space, the later ones a comma, so two drivers give
// "instrument family: a (...), b (...)".
std::string FamilyHelp() {
  std::string help = "instrument family:";
  for (const InstrumentDriver* driver : InstrumentDrivers())
    help += std::string(help.back() == ':' ? " " : ", ") + std::string(driver->id) + " (" +
            std::string(driver->instrumentName) + ")";
  return help;
}

// Joins ids for help text: {"a", "b", "c"} gives "a, b or c", a single id gives just that id, and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i == 0 ? "" : i + 1 == ids.size() ? " or " : ", ") + ids[i];
  return text;
}

// The options shared by info, export and clear. Only --family is required, and its check accepts a
// driver id in any case.
void AddCommonOptions(CLI::App& command, InstrumentRequest& request) {
  command.add_option("--family", request.family, FamilyHelp())
      ->required()
      ->check(CLI::IsMember(FamilyIds(), CLI::ignore_case));
  command.add_option("--settings", request.settingsPath, "settings file (default: the window's zemat_it.ini)");
  command.add_option("--log", request.logPath, "append the communication with the instrument to FILE");
}

// --format, --output and --view of an export (from the instrument or from the archive).
void AddDocumentOptions(CLI::App& command, std::string& format, DocumentRequest& document) {
  command.add_option("--format", format, Joined(FormatIds()))
      ->required()
      ->check(CLI::IsMember(FormatIds(), CLI::ignore_case));
  auto* output = command.add_option("--output", document.outputPath, "write the document to FILE");
  auto* view = command.add_flag("--view", document.view, "open the document with its program instead");
  // Giving both --output and --view is a parse error. Giving neither is caught after parsing by
  // TakeDocumentChoice, because the clipboard format needs neither.
  output->excludes(view);
  // Both spellings of each encoding are accepted here, and TextEncodingIndexOf maps each pair to
  // the same settings index.
  command
      .add_option("--encoding", document.encoding,
                  "text encoding of txt, csv, tab and html: cp1252 or utf-8 (default: the settings')")
      ->check(CLI::IsMember({"cp1252", "windows-1252", "utf-8", "utf8"}, CLI::ignore_case));
}

// The format chosen; false (with the message) when the document has nowhere to go.
bool TakeDocumentChoice(const std::string& format, DocumentRequest& document, const char* command,
                        std::ostream& err) {
  // Lowered first because the option check let any case through, such as "CSV".
  document.format = FindFormatById(CLI::detail::to_lower(format))->type;
  // Clipboard output needs no file. Any other format must be written with --output or opened with
  // --view, otherwise the caller exits with status 2.
  if (document.format != TZorExportType::xtClipboard && document.outputPath.empty() && !document.view) {
    err << "zemat-export: " << command << " needs --output FILE or --view\n";
    return false;
  }
  return true;
}

// The archive subcommands, kept so that RunCommandLine can ask which one was parsed.
struct ArchiveCommands {
  CLI::App* archive = nullptr;
  CLI::App* list = nullptr;
  CLI::App* show = nullptr;
  CLI::App* again = nullptr;
  CLI::App* remove = nullptr;
};

ArchiveCommands AddArchiveCommands(CLI::App& app, ArchiveRequest& request, std::string& format) {
  ArchiveCommands c;
  c.archive = app.add_subcommand("archive", "the archived readouts: list, show, export again, delete");
  // Exactly one of list, show, export and delete must follow archive, so the later parsed() checks
  // never see two of them.
  c.archive->require_subcommand(1, 1);
  c.list = c.archive->add_subcommand("list", "list the archived readouts, newest first");
  c.show = c.archive->add_subcommand("show", "show an archived readout's table");
  c.again = c.archive->add_subcommand("export", "write an archived readout as a document again");
  c.remove = c.archive->add_subcommand("delete", "delete an archived readout");
  for (CLI::App* command : {c.list, c.show, c.again, c.remove}) {
    command->add_option("--archive", request.archivePath, "the archive file (default: the settings' archive)");
    command->add_option("--settings", request.settingsPath, "settings file (default: the window's zemat_it.ini)");
  }
  // show, export and delete take the readout number as a required positional argument.
  // CLI::PositiveNumber rejects 0 and negative numbers at parse time.
  for (CLI::App* command : {c.show, c.again, c.remove})
    command->add_option("ID", request.id, "the readout's number in the list")->required()->check(CLI::PositiveNumber);
  c.list->add_option("--serial", request.serial, "only the readouts of this instrument serial number");
  c.list->add_flag("--json", request.json, "as JSON");
  // The archive export binds the same format string as the top-level export. Only one of the two
  // can be parsed in a run, so they never both write it.
  AddDocumentOptions(*c.again, format, request.document);
  c.again->add_flag("--as-read", request.asRead,
                    "with the field selection and formats of the read (default: today's settings)");
  c.remove->add_flag("--yes", request.assumeYes, "do not ask before deleting");
  return c;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                   Terminal terminal) {
  CLI::App app{"Data export from flue-gas analysers: the window's operations for the command line"};
  app.name("zemat-export");
  // Exactly one top-level command: giving none or two is a parse error with status 2.
  app.require_subcommand(1, 1);
  app.get_formatter()->column_width(34);
  app.set_version_flag("--version", std::string("zemat-export ") + kProgramVersion, "print the program version");

  InstrumentRequest request;
  std::string format;
  auto* ports = app.add_subcommand("ports", "list the COM ports, whether they open and which instrument cable is there");
  auto* info = app.add_subcommand("info", "show the instrument's identity and memory counters");
  auto* exportCommand = app.add_subcommand("export", "read the stored measurements and write them as a document");
  auto* clear = app.add_subcommand("clear", "erase the measurements stored in the instrument");
  for (auto* command : {info, exportCommand, clear}) AddCommonOptions(*command, request);
  AddDocumentOptions(*exportCommand, format, request.document);
  // Clear looks there too: whether the records are archived, and where a read before it goes.
  for (auto* command : {exportCommand, clear}) {
    auto* archiveFile = command->add_option("--archive", request.archivePath,
                                            "archive the readout in FILE (default: the settings' archive)");
    auto* noArchive = command->add_flag("--no-archive", request.noArchive, "do not archive the readout");
    // --archive FILE and --no-archive exclude each other at parse time.
    archiveFile->excludes(noArchive);
  }
  exportCommand->add_flag("--fast-check", request.fastCheck,
                          "family b: check the record dates while reading them (no separate check pass)");
  clear->add_flag("--yes", request.assumeYes, "do not ask before erasing");
  ArchiveRequest archiveRequest;
  const ArchiveCommands archive = AddArchiveCommands(app, archiveRequest, format);

  try {
    // parse throws for --help, --help-all and --version as well as for errors. Catching them here
    // writes to the given streams and returns a status.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kSuccess;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return kSuccess;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kSuccess;
  } catch (const CLI::ParseError& e) {
    err << "zemat-export: " << e.what() << "\n" << "Run with --help for the usage.\n";
    return kBadUsage;
  }

  if (ports->parsed()) return ListPorts(out);
  if (archive.archive->parsed()) {
    // list sets no action, so the request keeps the action it was built with. Only show and delete
    // set theirs here.
    if (archive.show->parsed()) archiveRequest.action = ArchiveAction::Show;
    if (archive.remove->parsed()) archiveRequest.action = ArchiveAction::Delete;
    if (archive.again->parsed()) {
      archiveRequest.action = ArchiveAction::Export;
      // Only the archive export writes a document, so only it needs the --output or --view check.
      if (!TakeDocumentChoice(format, archiveRequest.document, "archive export", err)) return kBadUsage;
    }
    return RunArchiveCommand(archiveRequest, in, out, err, terminal);
  }

  if (exportCommand->parsed()) {
    if (!TakeDocumentChoice(format, request.document, "export", err)) return kBadUsage;
    request.operation = Operation::Export;
  } else {
    // Neither ports, archive nor export was parsed, so the one parsed command is info or clear.
    request.operation = info->parsed() ? Operation::Info : Operation::Clear;
  }
  // Lowered because the --family check accepted any case.
  request.family = CLI::detail::to_lower(request.family);
  return RunInstrumentCommand(request, in, out, err, terminal);
}

}  // namespace zemat::cli
