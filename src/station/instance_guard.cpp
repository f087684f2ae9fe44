// The message of a second start, in the language of the workstation.
#include <algorithm>
#include <cctype>

#include "station/instance_guard.h"

namespace zemat {
namespace {

// Both lookups share these four texts, so the Windows and the POSIX choice give the same message
// for the same language.
constexpr const char* kGerman = "Programm l\xe4uft schon auf diesem Arbeitsplatz!";
constexpr const char* kEnglishUsSwedish = "Program is already running!";
constexpr const char* kItalian = "Programma gi\xe0 che funziona!";
constexpr const char* kOther = "Program already running!";

// Each character passes through unsigned char, so bytes above 0x7F never reach std::tolower as
// negative values; the copy is changed and returned.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string AlreadyRunningMessageForWindowsLocale(const std::string& locale) {
  struct Entry {
    const char* locale;
    const char* message;
  };
  static constexpr Entry kMessages[] = {
      {"00000407", kGerman},            // German (Germany)
      {"00000409", kEnglishUsSwedish},  // English (United States)
      {"00000410", kItalian},           // Italian (Italy)
      {"0000041d", kEnglishUsSwedish},  // Swedish
  };
  // Only whole values match: "0000041D" becomes "0000041d" and finds Swedish, while an empty value
  // (a registry read that failed) or one with blanks falls through to kOther.
  const std::string key = Lower(locale);  // the registry writes the hex digits in either case
  for (const auto& entry : kMessages) {
    if (key == entry.locale) return entry.message;
  }
  return kOther;
}

// Example: "de_DE.UTF-8@euro" has languageEnd 2, so language is "de"; territoryEnd is 5, so
// substr(3, 2) gives "DE", lowered to "de". An empty name, "C" or "POSIX" yields a language that
// matches nothing.
std::string AlreadyRunningMessageForPosixLocale(const std::string& locale) {
  // "de_DE.UTF-8@euro": language before '_', territory up to '.' or '@'.
  const auto languageEnd = locale.find_first_of("_.@");
  const std::string language = Lower(locale.substr(0, languageEnd));
  std::string territory;
  // The territory is read only after '_': "de.UTF-8" or "en" leaves it empty.
  if (languageEnd != std::string::npos && locale[languageEnd] == '_') {
    const auto territoryEnd = locale.find_first_of(".@", languageEnd);
    territory = Lower(locale.substr(languageEnd + 1, territoryEnd == std::string::npos
                                                          ? std::string::npos
                                                          : territoryEnd - languageEnd - 1));
  }
  if (language == "de") return kGerman;
  if (language == "it") return kItalian;
  // Swedish matches with any territory, English only with "us": "en_GB" gets kOther.
  if (language == "sv" || (language == "en" && territory == "us")) return kEnglishUsSwedish;
  return kOther;
}

}  // namespace zemat
