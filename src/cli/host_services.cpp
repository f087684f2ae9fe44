/*
 * Inspects a Linux machine for what affects USB-serial instrument cables and turns the findings
 * into advice. InspectHost fills a HostServices from the udev rules folders and the process table,
 * both looked up under the roots it is given. AdviceFor reads only that struct to build its notes,
 * so inspecting and advising are separate steps.
 */
#include "cli/host_services.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zemat::cli {

namespace {

namespace fs = std::filesystem;

// The error_code overload means an unreadable path counts as missing instead of throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The names of the running processes, from <proc>/<pid>/comm (readable for every process).
std::vector<std::string> ProcessNames(const std::string& procDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // A listing error ends the loop and keeps the names found so far.
  for (fs::directory_iterator it(procDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    // Only all-digit entries are processes, so entries such as "self" are skipped.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(it->path() / "comm");
    std::string name;
    // comm holds the process name on one line. A process that ended in between yields no line and
    // adds nothing.
    if (std::getline(in, name)) names.push_back(name);
  }
  return names;
}

}  // namespace

HostServices InspectHost(const std::string& procDir, const std::string& rootDir) {
  HostServices host;
  // udev reads these folders; /lib and /usr/lib are one on a merged-/usr system but not always.
  for (const char* folder : {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d",
                             "/usr/lib/udev/rules.d", "/lib/udev/rules.d"}) {
    // The first folder that has the rules wins, so a copy in /etc is found before the packaged
    // copies.
    const std::string path = rootDir + folder + "/" + kUdevRulesName;
    if (Exists(path)) {
      host.udevRules = path;
      break;
    }
  }
  const auto names = ProcessNames(procDir);
  // Whole names are compared exactly, including case.
  const auto running = [&names](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  host.modemManagerRunning = running("ModemManager");
  host.brlttyRunning = running("brltty");
  // A running brltty counts as installed even when its binary is in neither folder checked.
  host.brlttyInstalled = host.brlttyRunning || Exists(rootDir + "/usr/bin/brltty") || Exists(rootDir + "/bin/brltty");
  return host;
}

std::vector<std::string> AdviceFor(const HostServices& host) {
  std::vector<std::string> notes;
  if (host.udevRules.empty()) {
    notes.push_back(std::string("The udev rules for the instrument cables (") + kUdevRulesName +
                    ") are not installed, so a cable's port opens only for members of the dialout group: "
                    "sudo usermod -aG dialout $USER, then log in again. The zemat package installs the rules; "
                    "from the sources: sudo cp packaging/linux/" + kUdevRulesName +
                    " /etc/udev/rules.d/ && sudo udevadm control --reload-rules, then plug the cable in again.");
  }
  if (host.modemManagerRunning) {
    // Without the rules, the note offers to install them or to stop ModemManager. With the rules,
    // it only says that ModemManager leaves the cables alone.
    if (host.udevRules.empty()) {
      notes.push_back("ModemManager is running: it probes every newly plugged USB-serial cable for a modem and holds "
                      "its port meanwhile. Install the udev rules above (they tell it to leave the instrument "
                      "cables alone), or stop it: sudo systemctl stop ModemManager");
    } else {
      notes.push_back("ModemManager is running; the udev rules tell it to leave the instrument cables alone.");
    }
  }
  if (host.brlttyInstalled) {
    notes.push_back(std::string("brltty (support for Braille displays) is ") +
                    (host.brlttyRunning ? "running" : "installed") +
                    ": it takes over some USB-serial adapters when they are plugged in, and their port vanishes. "
                    "If a cable's port disappears right after plugging it in, remove it: sudo apt remove brltty");
  }
  // Empty when the rules exist, ModemManager is not running and brltty is not found.
  return notes;
}

}  // namespace zemat::cli
