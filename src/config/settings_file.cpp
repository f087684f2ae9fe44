// "zemat_it.ini" read and written like a Windows profile file: names compare without regard to
// case, keys and sections we do not know stay as they are, and nothing unreadable is fatal.
#include "config/settings_file.h"

// Texts are Windows-1252 bytes taken as they are: no wide-character converter.
#define SI_NO_CONVERSION
// The header-only form: Debian splits SimpleIni into a library the Windows build cannot link.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "link/port_map.h"
#include "base/text_helpers.h"
#include "base/atomic_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zemat {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "zemat_it.ini";
constexpr const char* kFieldsSection = "FIELDS";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPortsSection = "Ports";

enum class LoadResult { Missing, Loaded, Unreadable };

// Reads the whole file into `ini`. A file that exists but cannot be read leaves `ini` empty.
LoadResult LoadIni(const std::string& path, CSimpleIniA& ini) {
  ini.SetUnicode(false);  // Windows-1252 bytes, taken as they are
  std::error_code ec;
  if (!fs::exists(path, ec)) return ec ? LoadResult::Unreadable : LoadResult::Missing;
  if (!fs::is_regular_file(path, ec)) return LoadResult::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return LoadResult::Unreadable;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return LoadResult::Unreadable;
  if (ini.LoadData(data.data(), data.size()) < 0) {
    ini.Reset();
    return LoadResult::Unreadable;
  }
  return LoadResult::Loaded;
}

// The integer of a profile value as the profile functions read it: optional blanks, a sign and
// decimal digits, or "$"/"0x" and hex digits, and nothing else. False for anything else.
bool ParseProfileInt(const char* text, int& value) {
  if (text == nullptr) return false;
  std::string s = TrimControls(text);
  if (s.empty()) return false;
  bool negative = false;
  size_t pos = 0;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    pos = 1;
  }
  int base = 10;
  if (s.compare(pos, 1, "$") == 0) {
    base = 16;
    pos += 1;
  } else if (s.size() > pos + 1 && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  const std::string digits = s.substr(pos);
  if (digits.empty() || digits.size() > 10) return false;
  for (char c : digits) {
    if (base == 10 ? !std::isdigit(static_cast<unsigned char>(c)) : !std::isxdigit(static_cast<unsigned char>(c)))
      return false;
  }
  const long long magnitude = std::strtoll(digits.c_str(), nullptr, base);
  const long long signedValue = negative ? -magnitude : magnitude;
  if (base == 16 && magnitude <= 0xFFFFFFFFLL) {
    value = static_cast<int>(static_cast<uint32_t>(signedValue));  // "$FFFFFFFF" is -1, as in Delphi
    return true;
  }
  if (signedValue < INT_MIN || signedValue > INT_MAX) return false;
  value = static_cast<int>(signedValue);
  return true;
}

bool EqualsNoCase(const std::string& a, const char* b) {
  const std::string other = b;
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int ReadInt(const CSimpleIniA& ini, const char* section, const std::string& key, int fallback) {
  int value = 0;
  return ParseProfileInt(ini.GetValue(section, key.c_str(), nullptr), value) ? value : fallback;
}

// Form storage booleans are "True"/"False"; a number reads as the profile functions read it.
bool ReadBool(const CSimpleIniA& ini, const char* section, const char* key, bool& value) {
  const char* text = ini.GetValue(section, key, nullptr);
  if (text == nullptr) return false;
  const std::string s = TrimControls(text);
  if (EqualsNoCase(s, "True")) {
    value = true;
    return true;
  }
  if (EqualsNoCase(s, "False")) {
    value = false;
    return true;
  }
  int number = 0;
  if (!ParseProfileInt(text, number)) return false;
  value = number != 0;
  return true;
}

// A radio group takes an index only within its items; anything else becomes the nearest end,
// so a hand-edited file cannot choose a format that does not exist.
void RestoreIndex(const CSimpleIniA& ini, const char* key, int itemCount, int& index) {
  int value = 0;
  if (ParseProfileInt(ini.GetValue(kSettingsSection, key, nullptr), value))
    index = static_cast<int>(ClampInt(value, -1, itemCount - 1));
}

std::string FieldKey(int index) { return "FIELD" + IntToStrZero(index, 2); }

// Opens the file for an update that keeps whatever else it holds. A file that exists but cannot
// be read is not overwritten: that would lose the user's other settings.
void LoadForUpdate(const std::string& path, CSimpleIniA& ini) {
  if (LoadIni(path, ini) == LoadResult::Unreadable) throw SettingsWriteError(path);
  ini.SetSpaces(false);  // "key=value", as the profile functions write it
}

void WriteIni(const std::string& path, CSimpleIniA& ini) {
  std::string text;
  if (ini.Save(text) < 0 || !WriteFileAtomically(path, text)) throw SettingsWriteError(path);
}

void SetBool(CSimpleIniA& ini, const char* key, bool value) {
  ini.SetValue(kSettingsSection, key, value ? "True" : "False");
}

void SetInt(CSimpleIniA& ini, const char* key, int value) {
  ini.SetValue(kSettingsSection, key, std::to_string(value).c_str());
}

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

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("In " + path + " kann nicht geschrieben werden") {}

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
  if (fs::exists(beside, ec) || FolderWritable(folder)) return beside;
  return UserConfigPath();
}

void LoadSettings(const std::string& path, Settings& settings) {
  CSimpleIniA ini;
  if (LoadIni(path, ini) == LoadResult::Missing) return;  // built-in defaults, StoredComport 0
  for (int i = 0; i < kFieldCount; ++i)
    settings.FieldSelected[static_cast<size_t>(i)] = ReadInt(ini, kFieldsSection, FieldKey(i), 0) != 0;
  settings.StoredComport = ReadInt(ini, kSettingsSection, "Comport", -1);

  CSimpleIniA::TNamesDepend keys;
  ini.GetAllKeys(kPortsSection, keys);
  for (const auto& key : keys) {
    const std::string name = key.pItem;
    if (name.size() < 4 || !EqualsNoCase(name.substr(0, 3), "COM")) continue;
    int number = 0;
    if (!ParseProfileInt(name.substr(3).c_str(), number) || number < 1 || number > 99) continue;
    const std::string device = TrimControls(ini.GetValue(kPortsSection, key.pItem, ""));
    if (device.empty()) continue;
    settings.PinnedPorts[number] = device;
    ProcessPortMap().Pin(number, device);
  }
}

void SaveSettings(const std::string& path, const Settings& settings) {
  CSimpleIniA ini;
  LoadForUpdate(path, ini);
  for (int i = 0; i < kFieldCount; ++i)
    ini.SetValue(kFieldsSection, FieldKey(i).c_str(), settings.FieldSelected[static_cast<size_t>(i)] ? "1" : "0");
  const int selected = settings.SelectedPortEntry;
  if (selected >= 0 && selected < static_cast<int>(settings.PortEntries.size())) {
    const int port = StrToIntLoose(settings.PortEntries[static_cast<size_t>(selected)]);
    ini.SetValue(kSettingsSection, "Comport", std::to_string(port).c_str());
  }
  WriteIni(path, ini);
}

void RestoreFormStorage(const std::string& path, Settings& settings, WindowPlacement* placement) {
  CSimpleIniA ini;
  if (LoadIni(path, ini) != LoadResult::Loaded) return;
  ReadBool(ini, kSettingsSection, "CBHeader_Checked", settings.InsertHeadline);
  ReadBool(ini, kSettingsSection, "CBDimension_Checked", settings.InsertUnits);
  ReadBool(ini, kSettingsSection, "CBNumberRows_Checked", settings.NumberRows);
  ReadBool(ini, kSettingsSection, "CBtimestamp_Checked", settings.TimeStamp);
  RestoreIndex(ini, "RGrpDate_ItemIndex", 5, settings.DateFormatIndex);
  int tag = 0;
  if (ParseProfileInt(ini.GetValue(kSettingsSection, "GrpBoxCom_Tag", nullptr), tag)) settings.GrpBoxComTag = tag;
  RestoreIndex(ini, "RGrpYear_ItemIndex", 2, settings.YearFormatIndex);
  RestoreIndex(ini, "RGrpdeci_ItemIndex", 2, settings.DecimalDelimiterIndex);
  ReadBool(ini, kSettingsSection, "cbsvers_Checked", settings.Vers23Protocol);
  if (placement != nullptr) {
    int value = 0;
    if (ParseProfileInt(ini.GetValue(kSettingsSection, "WindowLeft", nullptr), value)) placement->left = value;
    if (ParseProfileInt(ini.GetValue(kSettingsSection, "WindowTop", nullptr), value)) placement->top = value;
    ReadBool(ini, kSettingsSection, "WindowMaximized", placement->maximized);
  }
}

void SaveFormStorage(const std::string& path, const Settings& settings, const WindowPlacement* placement) {
  CSimpleIniA ini;
  LoadForUpdate(path, ini);
  SetInt(ini, "FormVersion", 0);
  if (placement != nullptr) {
    SetInt(ini, "WindowLeft", placement->left);
    SetInt(ini, "WindowTop", placement->top);
    SetBool(ini, "WindowMaximized", placement->maximized);
  }
  SetBool(ini, "CBHeader_Checked", settings.InsertHeadline);
  SetBool(ini, "CBDimension_Checked", settings.InsertUnits);
  SetBool(ini, "CBNumberRows_Checked", settings.NumberRows);
  SetBool(ini, "CBtimestamp_Checked", settings.TimeStamp);
  SetInt(ini, "RGrpDate_ItemIndex", settings.DateFormatIndex);
  SetInt(ini, "GrpBoxCom_Tag", settings.GrpBoxComTag);
  SetInt(ini, "RGrpYear_ItemIndex", settings.YearFormatIndex);
  SetInt(ini, "RGrpdeci_ItemIndex", settings.DecimalDelimiterIndex);
  SetBool(ini, "cbsvers_Checked", settings.Vers23Protocol);
  WriteIni(path, ini);
}

}  // namespace zemat
