#include "config/settings_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/install_layout.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zemat {

namespace {

constexpr const char* kFileName = "zemat_it.ini";

bool FolderWritable(const std::string& folder) {
#ifdef _WIN32
  // The read-only attribute says nothing about folder permissions: try it.
  const std::string probe = folder + "\\zemat_write_probe.tmp";
  const HANDLE h = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
#else
  return ::access(folder.c_str(), W_OK) == 0;
#endif
}

std::string UserConfigPath() {
#ifdef _WIN32
  const char* appData = std::getenv("APPDATA");
  if (appData != nullptr && *appData != '\0') return std::string(appData) + "\\zemat\\" + kFileName;
  return kFileName;
#else
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg == '/') return std::string(xdg) + "/zemat/" + kFileName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config/zemat/" + kFileName;
  return kFileName;
#endif
}

std::string UserDataFolder() {
#ifdef _WIN32
  const char* local = std::getenv("LOCALAPPDATA");
  if (local != nullptr && *local != '\0') return std::string(local) + "\\zemat\\";
  return {};
#else
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg == '/') return std::string(xdg) + "/zemat/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/zemat/";
  return {};
#endif
}

}  // namespace

std::string DefaultArchivePath() { return UserDataFolder() + "readouts.sqlite"; }

std::string ArchivePathOf(const std::string& archiveFile, const std::string& settingsPath) {
  if (archiveFile.empty()) return DefaultArchivePath();
  const std::filesystem::path file(archiveFile);
  if (file.is_absolute()) return archiveFile;
  return (std::filesystem::path(settingsPath).parent_path() / file).string();
}

std::string DefaultSettingsPath(const std::string& programFolder) {
  std::string folder = programFolder.empty() ? std::string(".") : programFolder;
  if (folder.back() != '/' && folder.back() != '\\') {
#ifdef _WIN32
    folder += '\\';
#else
    folder += '/';
#endif
  }
  const std::string beside = folder + kFileName;
  std::error_code ec;
  // An installed program's folder belongs to the system even when this user (root) can write it.
  if (std::filesystem::exists(beside, ec) || (FolderWritable(folder) && !IsInstalledProgramFolder(folder)))
    return beside;
  return UserConfigPath();
}

}  // namespace zemat
