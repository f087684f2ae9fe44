/*
 * Turns the window program's argument list into StartOptions in one left-to-right pass, and also
 * holds the help text and the display check. ParseStartOptions looks up the word after --page in
 * PageNames. It returns at the first unknown option, unknown page or missing value, with the
 * message in error and the options read so far kept. A repeated option overwrites the earlier one,
 * so "--page a --page b" ends with FamilyB.
 */
#include "app/start_options.h"

#include <map>

#include "base/environment.h"

namespace zemat::app {

namespace {

// A variable counts as set only when its value is non-empty, so DISPLAY set to nothing counts as
// no display. On Windows and macOS DisplayAvailable does not call this, hence maybe_unused.
[[maybe_unused]] bool EnvSet(const char* name) { return !EnvironmentValue(name).empty(); }

const std::map<std::string, StartPage>& PageNames() {
  // Built once on the first call and shared by later lookups. The words must match exactly, so "B"
  // or "Intro" is an unknown page.
  static const std::map<std::string, StartPage> names = {
      {"intro", StartPage::Intro},   {"config", StartPage::Config}, {"a", StartPage::FamilyA},
      {"b", StartPage::FamilyB},     {"c", StartPage::FamilyC},     {"popup", StartPage::Popup},
      {"selection", StartPage::Selection}, {"archive", StartPage::Archive}};
  return names;
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    // Both "--page b" and "--page=b".
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      // For "--page=b" the split is at the first '=': arg becomes "--page" and value "b". It
      // happens only for arguments that start with "--", so "-h=x" stays whole and is reported as
      // unknown.
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Prefers the value after '='. Otherwise it consumes the next argument by advancing i, so that
    // argument is never parsed as an option: "--page --help" asks for a page named "--help" and
    // fails. At the end of the list it sets error with the option name, already stripped of any
    // "=...".
    const auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        options.error = "zemat: " + arg + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--screenshot") {
      if (!takeValue()) return options;
      // An empty name, from "--screenshot=" or an empty next argument, would read as "no
      // screenshot", so it is refused here.
      if (value.empty()) {
        options.error = "zemat: --screenshot needs a file name";
        return options;
      }
      options.screenshotFile = value;
    } else if (arg == "--page") {
      if (!takeValue()) return options;
      const auto found = PageNames().find(value);
      if (found == PageNames().end()) {
        options.error = "zemat: unknown page '" + value + "' (intro, config, a, b, c, archive, popup, selection)";
        return options;
      }
      options.page = found->second;
    } else if (arg == "--settings") {
      if (!takeValue()) return options;
      // "--settings=" stores an empty name, which means the default settings file.
      options.settingsFile = value;
    } else {
      // Quotes args[i], the argument as given, so "--foo=1" appears whole in the message.
      options.error = "zemat: unknown argument '" + args[i] + "'";
      return options;
    }
  }
  return options;
}

std::string UsageText() {
  return "Usage: zemat [--settings FILE] [--screenshot FILE [--page PAGE]]\n"
         "\n"
         "The data export window for the QVR 310, RZ470 and WL6100/WL9100 analysers.\n"
         "\n"
         "  --settings FILE    use FILE as the settings file instead of zemat_it.ini\n"
         "                     (program folder, else ~/.config/zemat/)\n"
         "  --screenshot FILE  render the window offscreen into the PNG file FILE and end;\n"
         "                     needs no display and writes no settings\n"
         "  --page PAGE        the page shown in the screenshot: intro (default), config,\n"
         "                     a (QVR 310), b (RZ470), c (WL6100/WL9100), archive, popup\n"
         "                     (progress popup) or selection (export format dialog)\n"
         "  --version          print the program version\n"
         "  --help             show this text\n"
         "\n"
         "Keys: Ctrl+L shows the communication log.\n"
         "For scripts and machines without a display use zemat-export.\n";
}

bool DisplayAvailable() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  // Any one of the three is enough; an explicit QT_QPA_PLATFORM such as an offscreen one counts as
  // a reachable display.
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("QT_QPA_PLATFORM");
#endif
}

}  // namespace zemat::app
