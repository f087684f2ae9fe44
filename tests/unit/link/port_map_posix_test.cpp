/*
 * Tests PortMap, which turns COM numbers 1 to 96 into device paths in one folder and back, with
 * pinned entries that override the defaults in both directions. The defaults come in blocks of 32:
 * COM n maps to ttyS(n-1), ttyUSB(n-33) or ttyACM(n-65). The folder comes from the constructor or,
 * for the default constructor, from ZEMAT_DEV_DIR.
 */
#include "link/port_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::ScopedEnv;
using testing::ScopedTempDir;

TEST(PortMap, DefaultMapCoversThreeDeviceFamilies) {
  const PortMap map("/dev");
  const struct {
    int com;
    const char* path;
  } cases[] = {
      {1, "/dev/ttyS0"},     {32, "/dev/ttyS31"},   {33, "/dev/ttyUSB0"}, {64, "/dev/ttyUSB31"},
      {65, "/dev/ttyACM0"},  {96, "/dev/ttyACM31"}, {97, ""},             {99, ""},
      {0, ""},               {-1, ""},              {100, ""},
  };
  // Block edges: COM 32 is ttyS31 and COM 33 starts ttyUSB at 0. Any number outside 1..96 gives an
  // empty path.
  for (const auto& c : cases) EXPECT_EQ(map.DevicePath(c.com), c.path) << "COM" << c.com;
}

TEST(PortMap, DeviceNamesGiveTheirComNumber) {
  const PortMap map("/dev");
  const struct {
    const char* name;
    int com;
  } cases[] = {
      {"ttyS0", 1},          {"ttyUSB31", 64},    {"/dev/ttyACM0", 65}, {"ttyACM32", 0},
      {"ttyS05", 0},         {"ttyUSB", 0},       {"ttyUSBx", 0},       {"tty0", 0},
      {"", 0},               {"/other/ttyUSB0", 0}, {"pts/3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(map.ComNumberOf(c.name), c.com) << c.name;
  // Every default number survives the round trip through its own path.
  for (int com = 1; com <= 96; ++com) EXPECT_EQ(map.ComNumberOf(map.DevicePath(com)), com);
}

TEST(PortMap, DeviceFolderComesFromTheEnvironment) {
  {
    const ScopedEnv env("ZEMAT_DEV_DIR", "/tmp/sim-devices");
    const PortMap map;
    EXPECT_EQ(map.DevicePath(33), "/tmp/sim-devices/ttyUSB0");
    EXPECT_EQ(map.ComNumberOf("/tmp/sim-devices/ttyUSB0"), 33);
    EXPECT_EQ(map.ComNumberOf("ttyUSB0"), 33);
    // A bare name counts as being in the configured folder, but a full path must lie in that
    // folder, so /dev no longer matches.
    EXPECT_EQ(map.ComNumberOf("/dev/ttyUSB0"), 0);
  }
  // A null value unsets the variable, and the folder falls back to /dev.
  const ScopedEnv unset("ZEMAT_DEV_DIR", nullptr);
  EXPECT_EQ(PortMap().DevicePath(1), "/dev/ttyS0");
}

TEST(PortMap, PinnedEntriesWinInBothDirections) {
  PortMap map("/dev");
  map.Pin(98, "/dev/serial/by-id/usb-cable");
  EXPECT_EQ(map.DevicePath(98), "/dev/serial/by-id/usb-cable");
  EXPECT_EQ(map.ComNumberOf("/dev/serial/by-id/usb-cable"), 98);

  // A default device pinned under another number keeps only that number.
  map.Pin(7, "/dev/ttyUSB0");
  EXPECT_EQ(map.DevicePath(7), "/dev/ttyUSB0");
  EXPECT_EQ(map.ComNumberOf("ttyUSB0"), 7);
  // COM 33 has lost its default device ttyUSB0 to the pin on 7, so it names nothing.
  EXPECT_EQ(map.DevicePath(33), "");

  // A default number pinned elsewhere no longer names its default device.
  map.Pin(1, "/dev/ttyUSB5");
  EXPECT_EQ(map.DevicePath(1), "/dev/ttyUSB5");
  EXPECT_EQ(map.ComNumberOf("ttyS0"), 0);
  EXPECT_EQ(map.ComNumberOf("ttyUSB5"), 1);

  // Numbers outside the port list cannot be pinned; an empty path removes a pin.
  map.Pin(0, "/dev/x");
  map.Pin(100, "/dev/y");
  EXPECT_EQ(map.ComNumberOf("/dev/x"), 0);
  EXPECT_EQ(map.ComNumberOf("/dev/y"), 0);
  map.Pin(7, "");
  // Unpinning 7 gives ttyUSB0 back to its default number 33.
  EXPECT_EQ(map.DevicePath(33), "/dev/ttyUSB0");

  map.ClearPins();
  EXPECT_EQ(map.DevicePath(98), "");
  EXPECT_EQ(map.DevicePath(1), "/dev/ttyS0");
}

TEST(PortMap, PinThroughAStableAliasMatchesTheKernelName) {
  const ScopedTempDir dir;
  std::ofstream(dir / "ttyUSB0").put('\n');
  std::filesystem::create_directories(dir.path() / "by-id");
  // The relative link inside by-id resolves to the ttyUSB0 file one folder up.
  std::filesystem::create_symlink("../ttyUSB0", dir.path() / "by-id" / "usb-Silicon_Labs-if00");

  PortMap map(dir.path().string());
  map.Pin(12, dir / "by-id/usb-Silicon_Labs-if00");
  // The pin is matched through the link's resolved name, so the bare kernel name finds 12.
  EXPECT_EQ(map.ComNumberOf("ttyUSB0"), 12);  // what the cable lookup finds
  EXPECT_EQ(map.ComNumberOf(dir / "ttyUSB0"), 12);
  EXPECT_EQ(map.DevicePath(33), "");
}

}  // namespace
}  // namespace zemat
