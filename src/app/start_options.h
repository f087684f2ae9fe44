#pragma once
// The window program's command line: what to render instead of running, and where the settings are.
#include <string>
#include <vector>

namespace zemat::app {

enum class StartPage { Intro, Config, FamilyA, FamilyB, FamilyC, Popup, Selection, Archive };

struct StartOptions {
  bool help = false;
  bool version = false;         // print the program version and end
  std::string screenshotFile;  // non-empty: render the window into this PNG and end
  StartPage page = StartPage::Intro;
  std::string settingsFile;    // non-empty: use this settings file instead of the default one
  std::string error;           // non-empty: the command line was not understood
};

// Reads the arguments after the program name. Unknown options and missing values give `error`.
StartOptions ParseStartOptions(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

// The message of a start without a display.
inline constexpr const char* kNoDisplayMessage =
    "zemat: no display found; run it on a desktop, or use --screenshot FILE to render the window "
    "offscreen, or zemat-export for the command line";

// True when Qt can reach a display: DISPLAY, WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM
// (always true on Windows and macOS).
bool DisplayAvailable();

}  // namespace zemat::app
