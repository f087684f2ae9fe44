#pragma once
// Reading and writing "zemat_it.ini" with the semantics of the Windows profile functions:
// section and key names compare without regard to case, untouched keys and sections stay,
// a missing file reads as defaults.
#include <stdexcept>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_location.h"

namespace zemat {

// The field selection ("FIELDS"/FIELD00..FIELD23), StoredComport ("Settings"/"Comport", -1 when
// missing, 0 when the file is missing), the pinned ports (section "Ports", keys COMn) and the
// archive file ("Archive"/"File").
// A missing or unreadable file leaves the defaults. Returns what the user should hear about the
// file: one line per part that was left out ("Line 3 of <path> is not a section: [Ports"), none
// for a sound file.
std::vector<std::string> LoadSettings(const std::string& path, Settings& settings);

// Thrown when the file cannot be written; what() is "In <path> kann nicht geschrieben werden".
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::string& path);
};

// Writes the 24 field keys and, when a port entry is selected, "Comport" (StrToIntLoose of the
// entry). Throws SettingsWriteError when the file cannot be written.
void SaveSettings(const std::string& path, const Settings& settings);

// The form storage of the main window (section "Settings"): CBHeader_Checked, CBDimension_Checked,
// CBNumberRows_Checked, CBtimestamp_Checked, RGrpDate_ItemIndex, GrpBoxCom_Tag, RGrpYear_ItemIndex,
// RGrpdeci_ItemIndex, cbsvers_Checked, FormVersion and the window placement.
struct WindowPlacement {
  int left = -1, top = -1;  // -1: not stored
  bool maximized = false;
};
// Restores the stored values into `settings`; a missing or unreadable key leaves the value unchanged.
void RestoreFormStorage(const std::string& path, Settings& settings, WindowPlacement* placement = nullptr);
// Throws SettingsWriteError when the file cannot be written.
void SaveFormStorage(const std::string& path, const Settings& settings, const WindowPlacement* placement = nullptr);

}  // namespace zemat
