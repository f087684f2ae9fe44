/*
 * Works out where the settings file and the readouts archive live, using the program folder and
 * environment variables. DefaultSettingsPath keeps the file beside the program when that file
 * exists, or when the folder is writable and is not an installed program's folder. Otherwise it
 * uses the per-user config path. ArchivePathOf resolves an archive name against the settings
 * file's folder, falling back to DefaultArchivePath under the per-user data folder.
 */
#include "config/settings_location.h"

#include <filesystem>
#include <system_error>

#include "base/environment.h"
#include "base/install_layout.h"
#include "base/user_folders.h"

namespace zemat {

namespace {

constexpr const char* kFileName = "zemat_it.ini";

std::string UserConfigPath() {
#ifdef _WIN32
  const std::string appData = EnvironmentValue("APPDATA");
  if (!appData.empty()) return appData + "\\zemat\\" + kFileName;
  return kFileName;
#else
  // A relative XDG folder is to be ignored.
  const std::string xdg = EnvironmentValue("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME counts; next comes HOME's .config, and with neither the bare
  // name is relative to the working directory.
  if (xdg.starts_with('/')) return xdg + "/zemat/" + kFileName;
  const std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return home + "/.config/zemat/" + kFileName;
  return kFileName;
#endif
}

std::string UserDataFolder() {
#ifdef _WIN32
  const std::string local = EnvironmentValue("LOCALAPPDATA");
  if (!local.empty()) return local + "\\zemat\\";
  return {};
#else
  const std::string xdg = EnvironmentValue("XDG_DATA_HOME");
  if (xdg.starts_with('/')) return xdg + "/zemat/";
  const std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return home + "/.local/share/zemat/";
  return {};
#endif
}

}  // namespace

// With no data folder found the prefix is empty, so the archive becomes the bare relative name
// "readouts.sqlite".
std::string DefaultArchivePath() { return UserDataFolder() + "readouts.sqlite"; }

std::string ArchivePathOf(const std::string& archiveFile, const std::string& settingsPath) {
  if (archiveFile.empty()) return DefaultArchivePath();
  const std::filesystem::path file(archiveFile);
  if (file.is_absolute()) return archiveFile;
  // Example: "data/r.sqlite" with settings "/opt/z/zemat_it.ini" gives "/opt/z/data/r.sqlite".
  return (std::filesystem::path(settingsPath).parent_path() / file).string();
}

std::string DefaultSettingsPath(const std::string& programFolder) {
  // An empty folder becomes "." so back() below has a character; "/opt/z" gets a trailing "/".
  std::string folder = programFolder.empty() ? std::string(".") : programFolder;
  if (folder.back() != '/' && folder.back() != '\\') {
#ifdef _WIN32
    folder += '\\';
#else
    folder += '/';
#endif
  }
  const std::string beside = folder + kFileName;
  // With the error code, exists returns false instead of throwing when the check fails.
  std::error_code ec;
  // An installed program's folder belongs to the system even when this user (root) can write it.
  if (std::filesystem::exists(beside, ec) || (FolderWritable(folder) && !IsInstalledProgramFolder(folder)))
    return beside;
  return UserConfigPath();
}

}  // namespace zemat
