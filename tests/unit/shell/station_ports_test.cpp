// The Station's port list and port choice through its own exchange port object.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/station.h"
#include "support/fake_desk.h"
#include "support/fake_serial_transport.h"
#include "support/recording_clock.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::FakeSerialState;
using test::FakeSerialTransport;

TEST(StationPorts, ProbesThroughTheClosedExchangePortAndShowsTheMissingPort) {
  const test::ScopedTempDir emptySysfs;  // no cable on this machine
  const test::ScopedEnv sysfs("ZEMAT_SYSFS_DIR", emptySysfs.path().c_str());
  auto device = std::make_shared<FakeSerialState>();
  device->existingPorts = {2, 3};
  testing::FakeDesk desk;
  test::RecordingClock clock;
  Station station(desk, clock, [device] { return std::make_unique<FakeSerialTransport>(device); });

  // A port left open would hide itself from the probe.
  station.exchange.Port().PortNumber = 3;
  station.exchange.Port().Open();
  ASSERT_TRUE(device->open);

  station.FillPortList();
  EXPECT_FALSE(device->open);
  EXPECT_EQ(station.settings.PortEntries, (std::vector<std::string>{"COM2", "COM3"}));
  EXPECT_EQ(station.ports.CableLabel, "No USB-Cable");
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 0;  // started without a settings file
  station.ChooseExchangePort();
  EXPECT_EQ(desk.Texts("ShowError"), (std::vector<std::string>{"Comport 0 not available"}));
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 3;
  station.ChooseExchangePort();
  EXPECT_EQ(desk.Texts("ShowError").size(), 1u);
  EXPECT_EQ(station.exchange.ExchangePort, 3);
}

}  // namespace
}  // namespace zemat
