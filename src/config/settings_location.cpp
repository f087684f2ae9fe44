#include "config/settings_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/install_layout.h"
#include "base/user_folders.h"

namespace zemat {

namespace {

constexpr const char* kFileName = "zemat_it.ini";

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
