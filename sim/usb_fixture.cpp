/*
 * Publishes the pseudo-terminal as a serial port. Publish makes the device link and, given a sysfs
 * dir, a USB cable tree, recording each path as soon as it exists so that Withdraw removes exactly
 * those. Publish first withdraws any earlier publication and withdraws its own partial work on
 * failure. DefaultComNumber numbers a tty name after the default port map.
 */
#include "sim/usb_fixture.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zemat::sim {

namespace fs = std::filesystem;

namespace {
bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text << '\n';
  // Returns the stream state after the write, so a missing or unwritable directory shows as false.
  return static_cast<bool>(out);
}
}  // namespace

bool PortPublication::Publish(const std::string& target, const std::string& devDir, const std::string& ttyName,
                              const std::string& sysfsDir, const UsbIdentity& usb, std::string* error) {
  Withdraw();
  std::error_code ec;
  auto fail = [&](const std::string& what) {
    if (error) *error = what + (ec ? ": " + ec.message() : std::string());
    Withdraw();
    return false;
  };
  target_ = target;
  if (!devDir.empty()) {
    fs::create_directories(devDir, ec);
    const fs::path link = fs::path(devDir) / ttyName;
    // Only an existing symlink is replaced; any other file at that path makes create_symlink fail.
    if (fs::is_symlink(fs::symlink_status(link, ec))) fs::remove(link, ec);
    fs::create_symlink(target, link, ec);
    if (ec) return fail("cannot create the device link " + link.string());
    link_ = link.string();
  }
  if (!sysfsDir.empty()) {
    const std::string usbName = "zemat-" + ttyName;
    const fs::path device = fs::path(sysfsDir) / "devices" / "zemat-sim" / usbName;
    const fs::path iface = device / (usbName + ":1.0");
    const fs::path ttyDir = fs::path(sysfsDir) / "class" / "tty" / ttyName;
    fs::create_directories(iface, ec);
    if (ec) return fail("cannot create " + iface.string());
    // The path is recorded before the files are written, so a failed write still gets its partial
    // tree removed.
    usbDeviceDir_ = device.string();
    if (!WriteFile(device / "idVendor", usb.vendor) || !WriteFile(device / "idProduct", usb.product) ||
        !WriteFile(device / "serial", usb.serial) || !WriteFile(iface / "bInterfaceNumber", "00"))
      return fail("cannot write the cable identity under " + device.string());
    // A tty class directory left over from an earlier run is cleared first.
    fs::remove_all(ttyDir, ec);
    fs::create_directories(ttyDir, ec);
    if (ec) return fail("cannot create " + ttyDir.string());
    ttyClassDir_ = ttyDir.string();
    // From class/tty/<tty>/device, three levels up is sysfsDir; for ttyUSB0 the link leads to
    // devices/zemat-sim/zemat-ttyUSB0/zemat-ttyUSB0:1.0.
    const fs::path relative = fs::path("..") / ".." / ".." / "devices" / "zemat-sim" / usbName / (usbName + ":1.0");
    fs::create_symlink(relative, ttyDir / "device", ec);
    if (ec) return fail("cannot link " + (ttyDir / "device").string());
  }
  return true;
}

void PortPublication::Withdraw() {
  std::error_code ec;
  if (!link_.empty()) {
    // Leave a link alone that another simulator has taken over meanwhile.
    if (fs::read_symlink(link_, ec) == fs::path(target_)) fs::remove(link_, ec);
    // The link is forgotten even when it was left in place, so a second Withdraw does nothing.
    link_.clear();
  }
  if (!ttyClassDir_.empty()) fs::remove_all(ttyClassDir_, ec);
  if (!usbDeviceDir_.empty()) fs::remove_all(usbDeviceDir_, ec);
  ttyClassDir_.clear();
  usbDeviceDir_.clear();
}

int DefaultComNumber(const std::string& ttyName) {
  static const struct {
    const char* prefix;
    int first;
  } kFamilies[] = {{"ttyUSB", 33}, {"ttyACM", 65}, {"ttyS", 1}};
  for (const auto& f : kFamilies) {
    const std::string prefix = f.prefix;
    // The name must be longer than its prefix, and the first matching prefix decides without
    // trying the others.
    if (ttyName.size() <= prefix.size() || ttyName.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = ttyName.substr(prefix.size());
    // With at most two digits, stoi always gets a short digit string and cannot throw.
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(digits);
    // Only numbers 0 to 31 map: ttyUSB5 gives 33 + 5 = 38 and ttyS31 gives 32, while ttyUSB40
    // gives 0.
    return n < 32 && f.first + n <= 99 ? f.first + n : 0;
  }
  return 0;
}

}  // namespace zemat::sim
