/*
 * Decides where a document may be written. FolderWritable tests a folder by platform means, and
 * DocumentsFolder picks the user's documents folder from environment values. When the usual
 * Documents subfolder is missing, it falls back to the profile or home folder.
 */
#include "base/user_folders.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "base/environment.h"
namespace zemat {

namespace fs = std::filesystem;

namespace {

// Errors such as a missing path or denied access come back through the error code and count as
// "not a folder", so these checks do not throw.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

bool FolderWritable(const std::string& folder) {
#ifdef _WIN32
  // The read-only attribute says nothing about folder permissions: try it.
  const std::string probe = folder + "\\zemat_write_probe.tmp";
  // CREATE_NEW fails when a file of that name already exists, which reports the folder as not
  // writable. Delete-on-close removes a successfully created probe as soon as its handle is
  // closed.
  const HANDLE h = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
#else
  return ::access(folder.c_str(), W_OK) == 0;
#endif
}

std::string DocumentsFolder() {
#ifdef _WIN32
  const std::string profile = EnvironmentValue("USERPROFILE");
  if (profile.empty()) return "";
  const fs::path documents = fs::path(profile) / "Documents";
  return (IsFolder(documents) ? documents : fs::path(profile)).string();
#else
  // XDG_DOCUMENTS_DIR counts only when it names an existing folder; otherwise HOME is used.
  if (const std::string xdg = EnvironmentValue("XDG_DOCUMENTS_DIR"); !xdg.empty() && IsFolder(xdg)) return xdg;
  const std::string home = EnvironmentValue("HOME");
  if (home.empty()) return "";
  const fs::path documents = fs::path(home) / "Documents";
  return IsFolder(documents) ? documents.string() : home;
#endif
}

}  // namespace zemat
