// The Station's port list and port choice through its own exchange port object.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "station/station.h"
#include "support/virtual_desk.h"
#include "support/scripted_device.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"
#include "support/virtual_clock.h"

namespace zemat {
namespace {

TEST(StationPorts, ProbesThroughTheClosedExchangePortAndShowsTheMissingPort) {
  const testing::ScopedTempDir emptySysfs;  // no cable on this machine
  const test::ScopedEnv sysfs("ZEMAT_SYSFS_DIR", emptySysfs.path().string().c_str());
  testing::VirtualClock clock;
  testing::VirtualDesk desk{clock};
  testing::ScriptedDevice device{clock};
  device.portExists = [](int port) { return port == 2 || port == 3; };
  Station station(desk, clock, [&device] { return device.MakeTransport(); });

  // A port left open would hide itself from the probe.
  station.exchange.Port().PortNumber = 3;
  station.exchange.Port().Open();
  ASSERT_TRUE(device.isOpen);

  station.FillPortList();
  EXPECT_FALSE(device.isOpen);
  EXPECT_EQ(station.settings.PortEntries, (std::vector<std::string>{"COM2", "COM3"}));
  EXPECT_EQ(station.ports.CableLabel, "No USB-Cable");
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 0;  // started without a settings file
  station.ChooseExchangePort();
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Comport 0 not available"}));
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 3;
  station.ChooseExchangePort();
  EXPECT_EQ(desk.errors.size(), 1u);
  EXPECT_EQ(station.exchange.ExchangePort, 3);
}

}  // namespace
}  // namespace zemat
