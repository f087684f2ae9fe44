// TSerial's control block and line switches, against an in-process device.
#include <gtest/gtest.h>

#include "link/serial.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"

namespace zemat {
namespace {

using testing::ScriptedDevice;
using testing::VirtualClock;

// Each flow control adds its own bits to the base 0x1: 1 adds 0x300, 2 adds 0x2004 and 3 adds
// 0x68. Any nonzero parity adds 0x2, and leaving the error character on adds 0x400.
TEST(DcbFlags, FollowsParityFlowControlAndErrorCharacter) {
  const struct {
    uint16_t parity;
    uint8_t flow;
    bool errorCharOff;
    uint32_t expected;
  } cases[] = {
      {0, 0, true, 0x1},    {0, 1, true, 0x301}, {0, 2, true, 0x2005}, {0, 3, true, 0x69},
      {1, 0, true, 0x3},    {2, 0, true, 0x3},   {4, 0, true, 0x3},    {0, 0, false, 0x401},
      {0, 4, true, 0x1},    // an unknown flow control adds nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DcbFlags(c.parity, c.flow, c.errorCharOff), c.expected)
        << "parity " << c.parity << " flow " << int(c.flow) << " errorCharOff " << c.errorCharOff;
  }
}

// Each test gets its own virtual clock and scripted device. The port is built on the device's
// transport, so every line setup and modem switch lands in the device's records, and every pause
// lands in the clock's.
class SerialLine : public ::testing::Test {
 protected:
  VirtualClock clock;
  ScriptedDevice device{clock};
  TSerial port{device.MakeTransport(), clock};

  void OpenAndSetup() {
    port.Open();
    port.SetupLine();
    ASSERT_TRUE(port.Active());
  }
};

TEST_F(SerialLine, FreshPortAppliesTheDefaultBlock) {
  OpenAndSetup();
  ASSERT_EQ(device.appliedLines.size(), 1u);
  const Dcb& block = device.appliedLines.back();
  EXPECT_EQ(block.baudRate, 9600u);
  EXPECT_EQ(block.byteSize, 8);
  EXPECT_EQ(block.parity, 0);
  EXPECT_EQ(block.stopBits, 0);
  EXPECT_EQ(block.flags, 0x1u);  // RTS and DTR low until switched on
  EXPECT_EQ(block.xonLim, 512);
  EXPECT_EQ(block.xoffLim, 1536);
  EXPECT_EQ(block.xonChar, 17);
  EXPECT_EQ(block.xoffChar, 19);
  EXPECT_EQ(block.errorChar, '?');
  EXPECT_EQ(block.eofChar, 26);
  EXPECT_FALSE(port.Error());
}

TEST_F(SerialLine, LimitsComeFromTheQueueSizeOfTheLastOpen) {
  port.InBufferSize = 1001;
  OpenAndSetup();
  // 1001 / 4 = 250 in integer division, and 1001 - 250 = 751, so xoffLim is the queue size less
  // xonLim.
  EXPECT_EQ(port.ControlBlock().xonLim, 250);
  EXPECT_EQ(port.ControlBlock().xoffLim, 751);
}

TEST_F(SerialLine, RtsThenDtrLeaveBothLinesOnWithAPauseEach) {
  OpenAndSetup();
  port.SetRts(true);
  port.SetDtr(true);
  // On top of the base 0x1, 0x1000 is RTS and 0x10 is DTR; the drop to 0x0011 below shows which
  // bit is which.
  EXPECT_EQ(port.ControlBlock().flags, 0x1011u);
  ASSERT_FALSE(device.modemSwitches.empty());
  EXPECT_EQ(device.modemSwitches.back().flags, 0x1011u);
  // Each line switch is followed by its own 60 ms pause on the clock.
  EXPECT_EQ(clock.pauses, (std::vector<int64_t>{60, 60}));
  EXPECT_FALSE(port.Error());

  port.SetRts(false);
  EXPECT_EQ(port.ControlBlock().flags, 0x0011u);
}

TEST_F(SerialLine, LineSwitchOnAnInactivePortDoesNothing) {
  port.SetRts(true);
  port.Open();  // open but not set up: still not Active
  port.SetDtr(true);
  EXPECT_TRUE(device.modemSwitches.empty());
  EXPECT_TRUE(clock.pauses.empty());
  // While the port is inactive, the switches do not reach the control block either.
  EXPECT_EQ(port.ControlBlock().flags, 0u);
}

TEST_F(SerialLine, RefusedLineSwitchSetsErrorButStillPauses) {
  OpenAndSetup();
  device.modemLinesWork = false;
  port.SetDtr(true);
  EXPECT_TRUE(port.Error());
  EXPECT_TRUE(port.Active());
  EXPECT_EQ(clock.pauses.size(), 1u);
}

TEST_F(SerialLine, NewSetupDropsTheLineSwitches) {
  OpenAndSetup();
  port.SetRts(true);
  port.SetupLine();
  // SetupLine rebuilds the block from the defaults, so the RTS bit set before it is gone.
  EXPECT_EQ(port.ControlBlock().flags, 0x1u);
}

TEST_F(SerialLine, SetupWithoutAnOpenPortFails) {
  port.SetupLine();
  EXPECT_TRUE(port.Error());
  EXPECT_FALSE(port.Active());
}

TEST_F(SerialLine, VanishedDeviceSetsErrorAndReadsGiveZero) {
  OpenAndSetup();
  // A byte is pending at time 0 when the device vanishes, yet InQueue still reports 0.
  device.Deliver("x", 0);
  device.Vanish();
  EXPECT_EQ(port.InQueue(), 0);
  EXPECT_TRUE(port.Error());
  // Clearing the error does not last: the next read sets it again and returns 0.
  port.ClearError();
  EXPECT_EQ(port.ReadByte(), 0);
  EXPECT_TRUE(port.Error());
}

}  // namespace
}  // namespace zemat
