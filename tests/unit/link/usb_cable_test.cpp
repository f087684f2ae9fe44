// Cable lookup on a sysfs tree built by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "link/port_map.h"
#include "link/usb_cable.h"
#include "link/usb_cable_lookup.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using testing::ScopedTempDir;

// Only one or two digits after COM give a number, so 123 and 100 give 0, as do 0, an empty name
// and a bare COM. A trailing space after the digits does not matter.
TEST(ComNumberFromPortName, ReadsCharactersFourToSeven) {
  const struct {
    const char* portName;
    int expected;
  } cases[] = {
      {"COM12", 12}, {"COM3", 3}, {"COM99", 99}, {"COM123", 0}, {"COM100", 0},
      {"COM0", 0},   {"", 0},     {"COM", 0},    {"COM5 ", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(ComNumberFromPortName(c.portName), c.expected) << c.portName;
}

// The Linux lookup on sysfs; usb_cable_win32_test.cpp tests the registry lookup.
#ifndef _WIN32
// One tty as the kernel shows it.
struct FakeTty {
  std::string tty;
  std::string usbDevice;  // folder of the USB device, e.g. "1-2"; empty: a tty not on USB
  std::string vendor, product, serial;
  std::string interfaceNumber = "00";
  bool usbSerialPort = true;  // CP210x style: a port folder below the interface; else cdc-acm style
};

class SysfsTree {
 public:
  // The class/tty folder is made up front, so an empty tree still has the folder the lookup lists.
  explicit SysfsTree(const fs::path& root) : root_(root) { fs::create_directories(root_ / "class/tty"); }

  void Add(const FakeTty& t) {
    fs::path deviceDir;
    if (t.usbDevice.empty()) {
      deviceDir = root_ / "devices/platform/serial8250" / t.tty;
      fs::create_directories(deviceDir);
    } else {
      const fs::path usb = root_ / "devices/pci0000:00/0000:00:14.0/usb1" / t.usbDevice;
      // The interface folder is named <device>:1.<n>, with n the interface number in decimal: "00"
      // gives ":1.0" and "01" gives ":1.1".
      const fs::path interface = usb / (t.usbDevice + ":1." + std::to_string(std::stoi(t.interfaceNumber)));
      fs::create_directories(interface);
      Write(usb / "idVendor", t.vendor);
      Write(usb / "idProduct", t.product);
      // Write ends every value with a newline, so the lookup must match ids despite trailing
      // whitespace.
      Write(usb / "serial", t.serial);
      Write(interface / "bInterfaceNumber", t.interfaceNumber);
      deviceDir = t.usbSerialPort ? interface / t.tty : interface;
      fs::create_directories(deviceDir);
    }
    const fs::path classEntry = root_ / "class/tty" / t.tty;
    fs::create_directories(classEntry);
    // The device link is relative, as in a real sysfs, so the lookup must resolve it from the
    // class entry to reach the interface and the USB device folders above it.
    fs::create_symlink(fs::relative(deviceDir, classEntry), classEntry / "device");
  }

  // A virtual terminal: in the class folder, without a device.
  void AddVirtual(const std::string& tty) { fs::create_directories(root_ / "class/tty" / tty); }

 private:
  static void Write(const fs::path& file, const std::string& value) { std::ofstream(file) << value << "\n"; }
  fs::path root_;
};

TEST(FindUsbComPort, FindsTheFamilyACableOnAFixtureTree) {
  const FakeTty cable{"ttyUSB0", "1-1", "10C4", "8075", "0001"};
  const struct {
    const char* what;
    std::vector<FakeTty> ttys;
    int expected;
  } cases[] = {
      {"plain cable", {cable}, 33},
      {"ids in the kernel's lower case", {{"ttyUSB0", "1-1", "10c4", "8075", "0001"}}, 33},
      {"cdc-acm style", {{"ttyACM0", "1-1", "10C4", "8075", "0001", "00", false}}, 65},
      {"composite: interface 00 wins over a lower tty name",
       {{"ttyUSB0", "1-2", "10C4", "8075", "0001", "01"}, {"ttyUSB1", "1-2", "10C4", "8075", "0001", "00"}},
       34},
      {"plain form when no interface 00 carries a tty", {{"ttyUSB3", "1-2", "10C4", "8075", "0001", "01"}}, 36},
      {"interface 00 without a COM number falls back to the plain form",
       {{"ttyGS0", "1-2", "10C4", "8075", "0001", "00", false},
        {"ttyACM1", "1-2", "10C4", "8075", "0001", "02", false}},
       66},
      {"tty not on USB is skipped", {{"ttyS0", "", "", "", ""}, cable}, 33},
      {"only the family B cable", {{"ttyUSB0", "1-1", "10C4", "830F", "0001"}}, 0},
      {"another instance", {{"ttyUSB0", "1-1", "10C4", "8075", "0002"}}, 0},
      {"another vendor", {{"ttyUSB0", "1-1", "0403", "8075", "0001"}}, 0},
      {"tty that maps to no COM number", {{"ttyUSB40", "1-1", "10C4", "8075", "0001"}}, 0},
      {"nothing connected", {}, 0},
  };
  // Expected numbers follow the default blocks: ttyUSB0 33, ttyUSB1 34, ttyUSB3 36, ttyACM0 65,
  // ttyACM1 66. ttyGS0 has no COM number, and ttyUSB40 is past ttyUSB31.
  for (const auto& c : cases) {
    const ScopedTempDir dir;
    SysfsTree tree(dir.path());
    // tty0 has a class entry but no device link, so every case also checks that such an entry is
    // skipped.
    tree.AddVirtual("tty0");
    for (const auto& tty : c.ttys) tree.Add(tty);
    // The map has no pins, so COM numbers come straight from the default blocks.
    const PortMap map("/dev");
    // FindUsbComPortIn takes the sysfs root and the map as arguments, so each case runs on its own
    // tree.
    EXPECT_EQ(FindUsbComPortIn(dir.path().string(), map, "10C4", "8075", "0001"), c.expected) << c.what;
  }
}

TEST(FindUsbComPort, MissingSysfsGivesNoCable) {
  const PortMap map("/dev");
  // A missing sysfs root gives 0 rather than an error.
  EXPECT_EQ(FindUsbComPortIn("/nonexistent/sysfs", map, "10C4", "8075", "0001"), 0);
}

TEST(FindUsbComPort, UsesTheSysfsFolderFromTheEnvironmentAndThePinnedPorts) {
  const ScopedTempDir dir;
  SysfsTree(dir.path()).Add({"ttyUSB1", "3-4", "10C4", "8310", "0001"});
  const ScopedEnv env("ZEMAT_SYSFS_DIR", dir.path().c_str());
  // ttyUSB1 is COM 34 under the default blocks.
  EXPECT_EQ(FindUsbComPort("10C4", "8310", "0001"), 34);

  // A pin on the process-wide map takes precedence over the default number for the same device.
  ProcessPortMap().Pin(9, ProcessPortMap().DeviceDir() + "/ttyUSB1");
  EXPECT_EQ(FindUsbComPort("10C4", "8310", "0001"), 9);
  // The process map is shared by the whole test binary, so the pin is removed before any other
  // test runs.
  ProcessPortMap().ClearPins();
}

#endif

}  // namespace
}  // namespace zemat
