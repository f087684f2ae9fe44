#pragma once
// Linux: what on this machine helps or hinders a USB-serial instrument cable.
#include <string>
#include <vector>

namespace zemat::cli {

// The udev rules the package installs for the three instrument cables.
inline constexpr const char* kUdevRulesName = "70-zemat.rules";

struct HostServices {
  std::string udevRules;           // the installed rules file; empty when there is none
  bool modemManagerRunning = false;
  bool brlttyRunning = false;
  bool brlttyInstalled = false;
};

// Looks for the rules file in udev's folders under `rootDir` ("" for /), and for the processes
// in `procDir` (their comm) and programs under `rootDir`.
HostServices InspectHost(const std::string& procDir, const std::string& rootDir);

// One note for each thing that may keep a cable from working, with what to do about it.
std::vector<std::string> AdviceFor(const HostServices& host);

}  // namespace zemat::cli
