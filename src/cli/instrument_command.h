#pragma once
// "info", "export" and "clear": one instrument operation on a Station over the terminal's Desk.
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/cli_desk.h"
#include "cli/document_report.h"

namespace zemat::cli {

enum class Operation { Info, Export, Clear };

struct InstrumentRequest {
  Operation operation = Operation::Info;
  std::string family;        // "a", "b" or "c"
  std::string settingsPath;  // empty: the window's settings file
  std::string logPath;       // empty: no communication log
  bool assumeYes = false;
  DocumentRequest document;  // export: format and where the document goes
  std::string archivePath;   // export: "" = the settings' archive
  bool noArchive = false;    // export: --no-archive
  bool fastCheck = false;     // export: the fast Plus export, whatever the settings say
};

// Runs the operation and prints its results; returns the exit status.
int RunInstrumentCommand(const InstrumentRequest& request, std::istream& in, std::ostream& out, std::ostream& err,
                         Terminal terminal);

}  // namespace zemat::cli
