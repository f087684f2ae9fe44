#pragma once
// Where the document of an export went, said on stdout; the same for an export from the
// instrument and one from the archive.
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/cli_desk.h"
#include "export/export_types.h"
#include "station/station.h"

namespace zemat::cli {

struct DocumentRequest {
  std::optional<TZorExportType> format;
  std::string outputPath;  // --output FILE
  bool view = false;       // --view
  std::string encoding;    // --encoding cp1252|utf-8; "" keeps the settings' text encoding
};

// The settings' text encoding index for --encoding ("cp1252" 0, "utf-8" 1, any case); the
// settings' own when none was given.
int TextEncodingIndexOf(const DocumentRequest& request, int fromSettings);

// Prints the document's path ("Exported to ..." or "Document: ..."); false (with a message on the
// desk) when the engine wrote none.
bool PrintDocumentPath(const DocumentRequest& request, CliDesk& desk, std::ostream& out);

// The station's habits on the command line: an incomplete read is said and exported, --output
// is written without asking, the path is printed instead of shown.
void ActAsCommandLine(Station& station);

// Loads the settings file named on the command line (the window's when none is named) into the
// station; what loading left out of a hand-edited file goes to stderr and the command goes on.
// Returns the path loaded.
std::string LoadStationSettings(Station& station, const std::string& requested, CliDesk& desk);

// Answers the export dialogs from the request: the format, the view style, the output file.
void AnswerExportDialogs(const DocumentRequest& request, CliDesk& desk);

}  // namespace zemat::cli
