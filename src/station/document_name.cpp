#include "station/document_name.h"

#include "base/cp1252.h"
#include "base/install_layout.h"
#include "base/local_time.h"
#include "base/program_folder.h"
#include "base/text_helpers.h"
#include "base/user_folders.h"

namespace zemat {

namespace {

// Spaces go, and what Windows or Linux refuses in a file name becomes '-'.
std::string FileNamePart(const std::string& text) {
  std::string part;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') continue;
    const bool refused = byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    part += refused ? '-' : c;
  }
  return part;
}

}  // namespace

std::string SuggestedDocumentName(const InstrumentIdentity& instrument, std::time_t readAt) {
  std::string name;
  for (const std::string& part : {FileNamePart(instrument.unit), FileNamePart(instrument.serialNumber)})
    if (!part.empty()) name += part + "_";
  return name + LocalTimeText(readAt, "%Y-%m-%d");
}

ReportHeading ReportHeadingOf(const Settings& settings, const InstrumentIdentity& instrument) {
  return {Cp1252ToUtf8(TrimBlanks(settings.Company)), Cp1252ToUtf8(TrimBlanks(settings.Technician)),
          Cp1252ToUtf8(instrument.unit), Cp1252ToUtf8(instrument.serialNumber)};
}

std::string FirstDocumentFolder() {
  const std::string program = ProgramFolder();
  // An installed program's folder belongs to the system even when this user (root) can write it.
  if (FolderWritable(program) && !IsInstalledProgramFolder(program)) return program;
  const std::string documents = DocumentsFolder();
  return documents.empty() ? program : documents;
}

}  // namespace zemat
