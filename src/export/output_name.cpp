/*
 * Splits and rebuilds paths by hand, taking both '/' and '\\' as separators and a colon as the end
 * of a drive prefix, so the same rules hold on every platform. NameStart is the shared anchor:
 * ChangeFileExt, WithExtension, FolderOf and FileNameOf all measure from where it says the file
 * name begins. ReserveViewName builds numbered candidates with JoinPath and claims the first one
 * that CreateFileExclusively can create. The engine's DefaultExtension and FileFilter turn the
 * export type into an extension and a dialog filter string.
 */
#include "export/output_name.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "base/text_helpers.h"
#include "export/custom_export.h"
#include "export/format_table.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zemat {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where the file name of `path` starts (after the last separator or a drive's colon).
size_t NameStart(const std::string& path) {
  // With no separator or colon the name starts at 0; for "C:\\data\\run.csv" the last separator is
  // at index 7, so the name starts at 8.
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (IsSeparator(path[i]) || path[i] == ':') start = i + 1;
  return start;
}

}  // namespace

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const size_t nameStart = NameStart(path);
  const auto dot = path.rfind('.');
  // The dot must lie after the name's first character, so a dot in a folder ("v1.2/readout", dot
  // 2, name start 5) or at the name's start (".profile") is not an extension.
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? path.substr(0, dot) : path) + "." + ext;
}

std::string WithExtension(const std::string& path, const std::string& ext) {
  const size_t nameStart = NameStart(path);
  const auto dot = path.rfind('.');
  // The whole rest after the dot is compared, so "run.csv" stays as it is for "CSV", while
  // "run.csv.bak" becomes "run.csv.CSV".
  if (dot != std::string::npos && dot > nameStart && SameTextIgnoringCase(std::string_view(path).substr(dot + 1), ext))
    return path;
  return ChangeFileExt(path, ext);
}

std::string FolderOf(const std::string& path) {
  const size_t start = NameStart(path);
  if (start == 0) return {};
  // Keep the root ("/", "C:\\") a folder of its own.
  const bool root = start == 1 || path[start - 1] == ':' || (start == 3 && path[1] == ':');
  return path.substr(0, root ? start : start - 1);
}

std::string FileNameOf(const std::string& path) { return path.substr(NameStart(path)); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder that already ends in either separator, such as a root "C:\\", gets none added.
  if (IsSeparator(folder.back())) return folder + name;
#ifdef _WIN32
  return folder + "\\" + name;
#else
  return folder + "/" + name;
#endif
}

bool ReserveViewName(const std::string& folder, const std::string& prefix, const std::string& ext,
                     std::string& name, std::string& reason) {
  // The platform's temporary names carry a 16-bit unique number.
  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    char number[8];
    // Numbers run from 1 to 0xFFFF, so the hex text is one to four digits ("1" ... "FFFF") and
    // fits the 8-byte buffer with its terminator.
    std::snprintf(number, sizeof number, "%X", n);
    const std::string candidate = JoinPath(folder, prefix + number + "." + ext);
    std::string why;
    switch (CreateFileExclusively(candidate, &why)) {
      case CreateResult::Created:
        name = candidate;
        return true;
      case CreateResult::AlreadyExists:
        // A name already taken is skipped; any other failure stops the search at once with the
        // creator's reason.
        continue;
      case CreateResult::Failed:
        reason = why;
        return false;
    }
  }
  reason = "no free temporary file name";
  return false;
}

std::string SystemTempFolder() {
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  // When the platform reports no temporary folder, the current directory "." is used instead of
  // failing.
  if (ec) return ".";
  return dir.string();
}

std::string TZorCustomExport::DefaultExtension() const {
  if (exportType_ == TZorExportType::xtHTML)
    return HTML.Extension == TZorHTMLExtension::exHTM ? "HTM" : "HTML";
  return std::string(FormatOf(exportType_).extension);
}

std::string TZorCustomExport::FileFilter() const {
  const ExportFormat& format = FormatOf(exportType_);
  // filterName points to a member of Messages.DocumentFilter; a format without one gets no filter.
  if (!format.filterName) return {};
  const std::string ext = DefaultExtension();
  std::string lower = ext;
  // The pattern shown to the user is in lower case while the part after '|' keeps the extension's
  // case, e.g. "... (*.html)|*.HTML".
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Messages.DocumentFilter.*format.filterName + " (*." + lower + ")|*." + ext;
}

}  // namespace zemat
