// Which setting is stored under which key of "zemat_it.ini".
#include "config/settings_file.h"

#include "base/cp1252.h"
#include "base/text_helpers.h"
#include "config/profile_file.h"
#include "link/port_map.h"

namespace zemat {
namespace {

constexpr const char* kFieldsSection = "FIELDS";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPortsSection = "Ports";
constexpr const char* kArchiveSection = "Archive";

// Two digits, zero-padded: index 3 gives "FIELD03".
std::string FieldKey(int index) { return "FIELD" + IntToStrZero(index, 2); }

// A radio group takes an index only within its items; anything else becomes the nearest end,
// so a hand-edited file cannot choose a format that does not exist.
void RestoreIndex(const ProfileFile& file, const char* key, int itemCount, int& index) {
  // Clamped to -1..itemCount-1, where -1 keeps the state with no item chosen. With 5 date formats,
  // a stored 9 becomes 4 and -7 becomes -1. An absent or non-numeric key leaves the index as it
  // was.
  if (const std::optional<int> value = file.Int(kSettingsSection, key))
    index = static_cast<int>(ClampInt(*value, -1, itemCount - 1));
}

// Like the other restore helpers, this changes the target only when the key is present and
// readable, so defaults survive a partial file.
void RestoreBool(const ProfileFile& file, const char* key, bool& value) {
  if (const std::optional<bool> stored = file.Bool(kSettingsSection, key)) value = *stored;
}

void RestoreText(const ProfileFile& file, const char* key, std::string& value) {
  if (const std::optional<std::string> stored = file.Text(kSettingsSection, key)) value = *stored;
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("In " + PathForMessage(path) + " kann nicht geschrieben werden") {}

std::vector<std::string> LoadSettings(const std::string& path, Settings& settings) {
  ProfileFile file;
  if (file.Load(path) == ProfileFile::LoadResult::Missing) return {};  // built-in defaults, StoredComport 0
  // Only a missing file returns early. An unreadable one goes on with an empty profile, so every
  // field reads as unselected, StoredComport as -1 and ArchiveFile as empty.
  for (int i = 0; i < kFieldCount; ++i)
    settings.FieldSelected[static_cast<size_t>(i)] = file.Int(kFieldsSection, FieldKey(i)).value_or(0) != 0;
  settings.StoredComport = file.Int(kSettingsSection, "Comport").value_or(-1);
  settings.ArchiveFile = TrimBlanks(file.Text(kArchiveSection, "File").value_or(""));

  for (const std::string& name : file.Keys(kPortsSection)) {
    // Section keys are free text, so names are checked here: "COM3" passes, while "COM" and "LPT1"
    // do not.
    if (name.size() < 4 || !SameTextIgnoringCase(name.substr(0, 3), "COM")) continue;
    // The number goes through ParseProfileInt, so "com03" names COM3 and "COM$A" names COM10.
    const std::optional<int> number = ParseProfileInt(name.substr(3));
    // Numbers outside 1..99, the range SystemPorts scans, are dropped.
    if (!number || *number < 1 || *number > 99) continue;
    const std::string device = file.Text(kPortsSection, name).value_or("");
    // A blank value is empty after trimming and pins nothing.
    if (device.empty()) continue;
    settings.PinnedPorts[*number] = device;
    // Also given to ProcessPortMap, which SystemPorts asks for each COM number's device path. A
    // later key for the same number replaces an earlier one.
    ProcessPortMap().Pin(*number, device);
  }
  // These are only the Load warnings; keys skipped above add none.
  return file.Warnings();
}

void SaveSettings(const std::string& path, const Settings& settings) {
  ProfileFile file;
  // LoadForUpdate keeps every other section and key, including Ports and Archive, which this
  // function does not write.
  file.LoadForUpdate(path);
  for (int i = 0; i < kFieldCount; ++i)
    file.SetText(kFieldsSection, FieldKey(i), settings.FieldSelected[static_cast<size_t>(i)] ? "1" : "0");
  const int selected = settings.SelectedPortEntry;
  // Without a valid selection, the Comport already in the file stays as it was.
  if (selected >= 0 && selected < static_cast<int>(settings.PortEntries.size()))
    file.SetInt(kSettingsSection, "Comport", StrToIntLoose(settings.PortEntries[static_cast<size_t>(selected)]));
  file.Save(path);
}

void RestoreFormStorage(const std::string& path, Settings& settings, WindowPlacement* placement) {
  ProfileFile file;
  // Unlike LoadSettings, a missing or unreadable file leaves every value untouched.
  if (file.Load(path) != ProfileFile::LoadResult::Loaded) return;
  RestoreBool(file, "CBHeader_Checked", settings.InsertHeadline);
  RestoreBool(file, "CBDimension_Checked", settings.InsertUnits);
  RestoreBool(file, "CBNumberRows_Checked", settings.NumberRows);
  RestoreBool(file, "CBtimestamp_Checked", settings.TimeStamp);
  RestoreIndex(file, "RGrpDate_ItemIndex", 5, settings.DateFormatIndex);
  // Taken as stored, without clamping.
  if (const std::optional<int> tag = file.Int(kSettingsSection, "GrpBoxCom_Tag")) settings.GrpBoxComTag = *tag;
  RestoreIndex(file, "RGrpYear_ItemIndex", 2, settings.YearFormatIndex);
  RestoreIndex(file, "RGrpdeci_ItemIndex", 2, settings.DecimalDelimiterIndex);
  RestoreBool(file, "cbsvers_Checked", settings.Vers23Protocol);
  RestoreBool(file, "CBFastCheck_Checked", settings.FastPlusExport);
  RestoreIndex(file, "RGrpEncoding_ItemIndex", 2, settings.TextEncodingIndex);
  RestoreText(file, "EditCompany_Text", settings.Company);
  RestoreText(file, "EditTechnician_Text", settings.Technician);
  // A null placement skips the window values, both here and in SaveFormStorage.
  if (placement != nullptr) {
    if (const std::optional<int> left = file.Int(kSettingsSection, "WindowLeft")) placement->left = *left;
    if (const std::optional<int> top = file.Int(kSettingsSection, "WindowTop")) placement->top = *top;
    RestoreBool(file, "WindowMaximized", placement->maximized);
  }
}

void SaveFormStorage(const std::string& path, const Settings& settings, const WindowPlacement* placement) {
  ProfileFile file;
  file.LoadForUpdate(path);
  // Written as 0 each time; nothing in this file reads it back.
  file.SetInt(kSettingsSection, "FormVersion", 0);
  if (placement != nullptr) {
    file.SetInt(kSettingsSection, "WindowLeft", placement->left);
    file.SetInt(kSettingsSection, "WindowTop", placement->top);
    file.SetBool(kSettingsSection, "WindowMaximized", placement->maximized);
  }
  file.SetBool(kSettingsSection, "CBHeader_Checked", settings.InsertHeadline);
  file.SetBool(kSettingsSection, "CBDimension_Checked", settings.InsertUnits);
  file.SetBool(kSettingsSection, "CBNumberRows_Checked", settings.NumberRows);
  file.SetBool(kSettingsSection, "CBtimestamp_Checked", settings.TimeStamp);
  file.SetInt(kSettingsSection, "RGrpDate_ItemIndex", settings.DateFormatIndex);
  file.SetInt(kSettingsSection, "GrpBoxCom_Tag", settings.GrpBoxComTag);
  file.SetInt(kSettingsSection, "RGrpYear_ItemIndex", settings.YearFormatIndex);
  file.SetInt(kSettingsSection, "RGrpdeci_ItemIndex", settings.DecimalDelimiterIndex);
  file.SetBool(kSettingsSection, "cbsvers_Checked", settings.Vers23Protocol);
  file.SetBool(kSettingsSection, "CBFastCheck_Checked", settings.FastPlusExport);
  file.SetInt(kSettingsSection, "RGrpEncoding_ItemIndex", settings.TextEncodingIndex);
  // Written as given; RestoreFormStorage gets them back trimmed through Text.
  file.SetText(kSettingsSection, "EditCompany_Text", settings.Company);
  file.SetText(kSettingsSection, "EditTechnician_Text", settings.Technician);
  file.Save(path);
}

}  // namespace zemat
