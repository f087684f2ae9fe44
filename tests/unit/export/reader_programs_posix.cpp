/*
 * POSIX implementations of the reader helpers that the round-trip tests use. They find programs on
 * PATH, build and run shell commands with their output sent to a file and a log, and turn reader
 * output back into comparable text. ReaderSucceeds uses OnPath to decide whether to add a time
 * limit.
 */
#include "unit/export/reader_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/cp1252.h"
#include "support/golden.h"

namespace zemat::testing {
namespace {

}  // namespace

// PATH is split at each ':'; empty entries are skipped, and a folder counts only when the file in
// it is executable.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// Each interpreter is tried in turn; exit status 0 from importing xlrd means the module is there.
std::string PythonWithXlrd() {
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (std::system((std::string(python) + " -c 'import xlrd' >/dev/null 2>&1").c_str()) == 0) return python;
  return {};
}

std::string ShellQuoted(const std::string& text) { return "'" + text + "'"; }

::testing::AssertionResult ReaderSucceeds(const std::string& command, const std::string& log,
                                          const std::string& output) {
  // Without the timeout program on PATH, the command runs with no time limit.
  const std::string limit = OnPath("timeout") ? "timeout 120 " : "";
  // With no output file, both streams are appended to the log; otherwise stdout replaces the
  // output file and stderr is appended to the log.
  const std::string redirect =
      output.empty() ? " >>" + ShellQuoted(log) + " 2>&1" : " >" + ShellQuoted(output) + " 2>>" + ShellQuoted(log);
  const int status = std::system((limit + command + redirect).c_str());
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit status " << status << " of " << command << "\n" << ReadBytes(log);
}

std::string LibreOfficeConversion(const std::string& scratch, const std::string& filter, const std::string& outDir,
                                  const std::string& inFilter) {
  std::string command = "env LC_ALL=C soffice -env:UserInstallation=file://" + scratch + "/lo-profile --headless";
  if (!inFilter.empty()) command += " --infilter=" + ShellQuoted(inFilter);
  return command + " --convert-to " + ShellQuoted(filter) + " --outdir " + ShellQuoted(outDir);
}

std::string Cp1252ToUtf8(std::string_view text) {
  // A reader keeps a byte the code page leaves undefined as the control character of that number.
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Cp1252CodePoint gives 0 for a byte the code page leaves undefined. Byte 0 really maps to 0,
    // so only other zeros are replaced by the byte's own value.
    const char32_t cp = zemat::Cp1252CodePoint(byte);
    zemat::AppendUtf8(out, cp != 0 || byte == 0 ? cp : byte);
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

GridRows ParseCsv(const std::string& text) {
  GridRows rows;
  std::vector<std::string> row;
  std::string field;
  // `any` records whether the current line has content yet, so that text ending without a line end
  // still adds its last record.
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside quotes adds one quote and skips the second.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // CR LF is taken as one line end. A line of nothing still pushes one empty field, giving a
      // one-field record.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // After a final line end both are reset, so no extra record is added.
  if (any || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zemat::testing
