// Cable lookup on Linux: the kernel's sysfs tree tells which tty sits on which USB device.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "base/text_helpers.h"
#include "link/port_map.h"
#include "link/usb_cable.h"
#include "link/usb_cable_lookup.h"

namespace zemat {
namespace {

namespace fs = std::filesystem;

// First line of a sysfs attribute without surrounding white space; empty when unreadable.
std::string ReadAttribute(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

struct UsbTty {
  std::string name;             // "ttyUSB0"
  std::string interfaceNumber;  // "00"
  std::string vendor, product, serial;
};

// The USB interface a tty hangs off: cdc-acm ttys sit right on the interface, usb-serial ttys
// (the CP210x of our cables) one level below it in their port folder.
std::vector<UsbTty> ListUsbTtys(const fs::path& sysfsRoot) {
  std::vector<UsbTty> ttys;
  std::error_code ec;
  const fs::path classDir = sysfsRoot / "class" / "tty";
  for (fs::directory_iterator it(classDir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code linkError;
    fs::path dir = fs::canonical(entry.path() / "device", linkError);
    if (linkError) continue;  // a virtual terminal has no device
    for (int level = 0; level < 3 && dir.has_relative_path(); ++level, dir = dir.parent_path()) {
      if (!fs::exists(dir / "bInterfaceNumber", linkError)) continue;
      const fs::path usbDevice = dir.parent_path();
      UsbTty tty{entry.path().filename().string(), ReadAttribute(dir / "bInterfaceNumber"),
                 ReadAttribute(usbDevice / "idVendor"), ReadAttribute(usbDevice / "idProduct"),
                 ReadAttribute(usbDevice / "serial")};
      if (!tty.vendor.empty()) ttys.push_back(std::move(tty));
      break;
    }
  }
  // "The first match" must not depend on the order the kernel lists its folders in.
  std::sort(ttys.begin(), ttys.end(), [](const UsbTty& a, const UsbTty& b) { return a.name < b.name; });
  return ttys;
}

}  // namespace

int FindUsbComPortIn(const std::string& sysfsRoot, const PortMap& ports, const std::string& vendor,
                     const std::string& product, const std::string& instance) {
  const auto ttys = ListUsbTtys(sysfsRoot);
  // As on Windows: the interface of a composite device first, then the plain device; the first
  // form that yields a usable COM number wins.
  for (const bool composite : {true, false}) {
    for (const auto& tty : ttys) {
      if (!SameTextIgnoringCase(tty.vendor, vendor) || !SameTextIgnoringCase(tty.product, product) || !SameTextIgnoringCase(tty.serial, instance)) continue;
      if (composite && tty.interfaceNumber != "00") continue;
      const int number = ports.ComNumberOf(tty.name);
      if (number >= 1 && number <= 99) return number;
    }
  }
  return 0;
}

int FindUsbComPort(const std::string& vendor, const std::string& product, const std::string& instance) {
  const char* root = std::getenv("ZEMAT_SYSFS_DIR");
  return FindUsbComPortIn(root != nullptr && *root != '\0' ? root : "/sys", ProcessPortMap(), vendor, product,
                          instance);
}

}  // namespace zemat
