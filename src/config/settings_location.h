#pragma once
// Where the settings file "zemat_it.ini" lives.
#include <string>

namespace zemat {

// "zemat_it.ini" in the program folder when that file exists there or the folder is writable
// (portable installs, Windows); otherwise $XDG_CONFIG_HOME/zemat/zemat_it.ini (~/.config/zemat/),
// on Windows %APPDATA%\zemat\zemat_it.ini.
std::string DefaultSettingsPath(const std::string& programFolder);

// $XDG_DATA_HOME/zemat/readouts.sqlite (~/.local/share/zemat/), on Windows
// %LOCALAPPDATA%\zemat\readouts.sqlite.
std::string DefaultArchivePath();
// The archive of a settings file: its "Archive"/"File" key (a relative name counts from the
// settings file's folder), else DefaultArchivePath().
std::string ArchivePathOf(const std::string& archiveFile, const std::string& settingsPath);

}  // namespace zemat
