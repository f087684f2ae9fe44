#pragma once
// "archive list|show|export|delete": the archived readouts from the command line.
#include <iosfwd>
#include <string>

#include "cli/cli_desk.h"
#include "cli/document_report.h"

namespace zemat::cli {

enum class ArchiveAction { List, Show, Export, Delete };

struct ArchiveRequest {
  ArchiveAction action = ArchiveAction::List;
  std::string archivePath;   // --archive FILE; "" = the settings' archive
  std::string settingsPath;  // --settings FILE; "" = the window's settings file
  int64_t id = 0;            // show, export, delete
  std::string serial;        // list --serial
  bool json = false;         // list --json
  DocumentRequest document;  // export
  bool asRead = false;       // export --as-read
  bool assumeYes = false;    // delete --yes
};

// Runs the action and prints its results; returns the exit status.
int RunArchiveCommand(const ArchiveRequest& request, std::istream& in, std::ostream& out, std::ostream& err,
                      Terminal terminal);

}  // namespace zemat::cli
