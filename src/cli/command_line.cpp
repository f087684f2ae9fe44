#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "base/version.h"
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

std::string FamilyHelp() {
  std::string help = "instrument family:";
  for (const InstrumentDriver* driver : InstrumentDrivers())
    help += std::string(help.back() == ':' ? " " : ", ") + std::string(driver->id) + " (" +
            std::string(driver->instrumentName) + ")";
  return help;
}

std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i == 0 ? "" : i + 1 == ids.size() ? " or " : ", ") + ids[i];
  return text;
}

void AddCommonOptions(CLI::App& command, InstrumentRequest& request) {
  command.add_option("--family", request.family, FamilyHelp())
      ->required()
      ->check(CLI::IsMember(FamilyIds(), CLI::ignore_case));
  command.add_option("--settings", request.settingsPath, "settings file (default: the window's zemat_it.ini)");
  command.add_option("--log", request.logPath, "append the communication with the instrument to FILE");
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                   Terminal terminal) {
  CLI::App app{"Data export from flue-gas analysers: the window's operations for the command line"};
  app.name("zemat-export");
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
  exportCommand->add_option("--format", format, Joined(FormatIds()))
      ->required()
      ->check(CLI::IsMember(FormatIds(), CLI::ignore_case));
  auto* output = exportCommand->add_option("--output", request.outputPath, "write the document to FILE");
  auto* view = exportCommand->add_flag("--view", request.view, "open the document with its program instead");
  output->excludes(view);
  clear->add_flag("--yes", request.assumeYes, "do not ask before erasing");

  try {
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

  if (exportCommand->parsed()) {
    request.format = FindFormatById(CLI::detail::to_lower(format))->type;
    if (request.format != TZorExportType::xtClipboard && request.outputPath.empty() && !request.view) {
      err << "zemat-export: export needs --output FILE or --view\n";
      return kBadUsage;
    }
    request.operation = Operation::Export;
  } else {
    request.operation = info->parsed() ? Operation::Info : Operation::Clear;
  }
  request.family = CLI::detail::to_lower(request.family);
  return RunInstrumentCommand(request, in, out, err, terminal);
}

}  // namespace zemat::cli
