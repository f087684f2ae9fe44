// TSerial on the Win32 communications API. Without a port these check the failures; with
// ZEMAT_TEST_COM_PORT=n (scripts/test maps COMn under Wine to a simulated family A instrument) a
// command goes out and its reply comes back through the overlapped calls and the input event.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "link/serial.h"

namespace zemat {
namespace {

constexpr int kMissingPort = 97;  // no machine of ours has it

int SimulatorPort() {
  const char* text = std::getenv("ZEMAT_TEST_COM_PORT");
  return text != nullptr ? std::atoi(text) : 0;
}

// Windows gives a COM port to one handle at a time; Wine hands the device to every CreateFile.
bool UnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Reads until a CR, waiting on the input event between reads like the waiting loops do.
std::string ReadLine(TSerial& port, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  std::string line;
  while (std::chrono::steady_clock::now() < end) {
    while (port.InQueue() > 0) {
      const uint8_t byte = port.ReadByte();
      if (byte == '\r') return line;
      line += static_cast<char>(byte);
    }
    // InQueue found nothing and armed the event: it is signalled when a byte arrives.
    ::WaitForSingleObject(reinterpret_cast<HANDLE>(port.InputWaitHandle()), 100);
  }
  return line + "<time-out>";
}

TEST(SerialWin32, MissingPortFailsToOpen) {
  TSerial port;
  port.PortNumber = kMissingPort;
  EXPECT_FALSE(port.ProbePort());
  port.Open();
  EXPECT_TRUE(port.Error());
  port.SetupLine();
  EXPECT_TRUE(port.Error());
  EXPECT_FALSE(port.Active());
  EXPECT_EQ(port.InQueue(), 0);
  EXPECT_EQ(port.InputWaitHandle(), kNoWaitHandle);
  port.Close();
}

class SerialWin32OnSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SimulatorPort() == 0) GTEST_SKIP() << "ZEMAT_TEST_COM_PORT names no simulated instrument";
    port.PortNumber = SimulatorPort();
    port.Open();
    ASSERT_FALSE(port.Error());
    port.SetupLine();
    ASSERT_TRUE(port.Active());
  }
  TSerial port;
};

TEST_F(SerialWin32OnSimulator, CommandAndReplyThroughTheOverlappedCalls) {
  EXPECT_EQ(port.ControlBlock().flags, 0x1u);
  port.SetRts(true);
  port.SetDtr(true);
  EXPECT_FALSE(port.Error());
  EXPECT_EQ(port.ControlBlock().flags, 0x1011u);
  for (const char ch : std::string("R001\r")) port.WriteByte(static_cast<uint8_t>(ch));
  EXPECT_EQ(ReadLine(port, std::chrono::seconds(3)), "QVR 310");
  // A second exchange: the input event is armed again after the first reply was read.
  port.WriteText("R002\r");
  EXPECT_NE(ReadLine(port, std::chrono::seconds(3)).find('V'), std::string::npos);
  EXPECT_EQ(port.OutQueue(), 0);
}

TEST_F(SerialWin32OnSimulator, PortIsExclusiveAndOpensAgainAfterClose) {
  TSerial other;
  other.PortNumber = port.PortNumber;
  if (!UnderWine()) {
    EXPECT_FALSE(other.ProbePort());
    other.Open();
    EXPECT_TRUE(other.Error());
  }

  port.Open();  // already active
  EXPECT_TRUE(port.Error());
  EXPECT_TRUE(port.Active());

  port.Close();
  EXPECT_FALSE(port.Active());
  EXPECT_TRUE(other.ProbePort());
  other.Open();
  EXPECT_FALSE(other.Error());
  other.SetupLine();
  EXPECT_TRUE(other.Active());
}

}  // namespace
}  // namespace zemat
