// The termios port against a pseudo-terminal: the test holds the master side, TSerial opens the
// slave through the port map as it would open a USB cable.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "link/port_map.h"
#include "link/serial.h"
#include "support/recording_clock.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::RecordingClock;
using testing::ScopedTempDir;

constexpr int kPinnedCom = 5;
// 35 - 33 = 2, so the map names ttyUSB2 in its folder, and SetUp links that name to the same slave
// that COM 5 is pinned to.
constexpr int kLinkedCom = 35;  // ttyUSB2 in the device folder

class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override {
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal, and
    // O_NONBLOCK keeps master reads and writes from blocking. grantpt and unlockpt must succeed
    // before the slave can be opened.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slavePath_ = ::ptsname(master_);
    // The far end sends and receives raw bytes too.
    termios tio{};
    ASSERT_EQ(::tcgetattr(master_, &tio), 0);
    ::cfmakeraw(&tio);
    ASSERT_EQ(::tcsetattr(master_, TCSANOW, &tio), 0);

    // This gives two routes to one device: COM 5 through a pin, and COM 35 through the symlink in
    // the map's folder.
    map_.Pin(kPinnedCom, slavePath_);
    std::filesystem::create_symlink(slavePath_, dir_ / "ttyUSB2");
  }
  void TearDown() override { CloseMaster(); }

  void CloseMaster() {
    // Resetting to -1 lets TearDown skip a master that a test has already closed.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  std::unique_ptr<TSerial> MakePort(int com) {
    // The system transport resolves COM numbers through this fixture's map, not the process-wide
    // one.
    auto port = std::make_unique<TSerial>(MakeSystemTransport(map_), clock_);
    port->PortNumber = com;
    return port;
  }

  void OpenActive(TSerial& port) {
    port.Open();
    ASSERT_FALSE(port.Error());
    port.SetupLine();
    ASSERT_TRUE(port.Active());
    ASSERT_FALSE(port.Error());
  }

  void MasterWrite(const std::string& bytes) {
    // The master is non-blocking, so a short write fails this check instead of waiting.
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Waits (on the descriptor, at most 2 s) until `fd` has `count` bytes queued.
  static void AwaitQueued(int fd, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int queued = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 100);
      // poll returns as soon as any byte is readable, so FIONREAD is what checks that all `count`
      // bytes are queued.
      if (::ioctl(fd, FIONREAD, &queued) == 0 && queued >= count) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest is on its way
    }
    // FAIL returns only from this helper; callers carry on, and their own checks show the short
    // read.
    FAIL() << "only " << queued << " of " << count << " bytes arrived";
  }

  std::string MasterRead(int count) {
    AwaitQueued(master_, count);
    std::string bytes(static_cast<size_t>(count), '\0');
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a helper that returns a
    // value.
    EXPECT_EQ(::read(master_, bytes.data(), bytes.size()), count);
    return bytes;
  }

  std::string ReadAll(TSerial& port, int count) {
    // On POSIX the wait handle is the port's descriptor, so it can be polled directly.
    AwaitQueued(static_cast<int>(port.InputWaitHandle()), count);
    std::string bytes;
    while (port.HasInput()) bytes += static_cast<char>(port.ReadByte());
    return bytes;
  }

  ScopedTempDir dir_;
  PortMap map_{dir_.path().string()};
  RecordingClock clock_;
  int master_ = -1;
  std::string slavePath_;
};

TEST_F(PtyPort, OpensClosesAndReopens) {
  auto port = MakePort(kPinnedCom);
  EXPECT_TRUE(port->PortKnown());
  OpenActive(*port);
  port->Close();
  EXPECT_FALSE(port->Active());
  // After Close, the wait handle goes back to kNoWaitHandle.
  EXPECT_EQ(port->InputWaitHandle(), kNoWaitHandle);

  // Opened but never set up: closing still frees the port.
  port->Open();
  ASSERT_FALSE(port->Error());
  port->Close();
  OpenActive(*port);
}

TEST_F(PtyPort, UnknownPortCannotBeOpened) {
  // COM 97 lies past the 96 default numbers and is not pinned, so the map has no path for it.
  auto port = MakePort(97);
  EXPECT_FALSE(port->PortKnown());
  EXPECT_FALSE(port->ProbePort());
  port->Open();
  EXPECT_TRUE(port->Error());
  port->SetupLine();
  EXPECT_FALSE(port->Active());
}

TEST_F(PtyPort, PortIsExclusiveWhileOpen) {
  auto first = MakePort(kPinnedCom);
  OpenActive(*first);

  // A probe of an open port fails even on the object that holds it.
  EXPECT_FALSE(first->ProbePort());
  auto second = MakePort(kPinnedCom);
  second->Open();
  EXPECT_TRUE(second->Error());
  // The same device under another name is the same port.
  auto alias = MakePort(kLinkedCom);
  // COM 35 reaches the pty through the ttyUSB2 link, yet it is refused while COM 5 holds the
  // device.
  EXPECT_FALSE(alias->ProbePort());

  first->Close();
  EXPECT_TRUE(second->ProbePort());
  EXPECT_TRUE(alias->ProbePort());
  second->Open();
  EXPECT_FALSE(second->Error());
}

TEST_F(PtyPort, ProbeLeavesThePortObjectAlone) {
  auto port = MakePort(kLinkedCom);
  // The probe opens and releases the device without changing the object's own state.
  EXPECT_TRUE(port->ProbePort());
  EXPECT_FALSE(port->Active());
  EXPECT_EQ(port->InputWaitHandle(), kNoWaitHandle);
  OpenActive(*port);  // the probe released the device
}

TEST_F(PtyPort, BytesPassUnchangedBothWays) {
  auto port = MakePort(kLinkedCom);
  OpenActive(*port);
  const std::string bytes = "R1\r\n\xb0\x11\x13\x1a\x7f\r";  // CR, LF, the degree sign, XON/XOFF, EOF

  MasterWrite(bytes);
  // The bytes include XON/XOFF, EOF and CR, which a non-raw line would act on or translate; they
  // must come through exactly as sent.
  EXPECT_EQ(ReadAll(*port, static_cast<int>(bytes.size())), bytes);

  for (char c : bytes) port->WriteByte(static_cast<uint8_t>(c));
  EXPECT_EQ(MasterRead(static_cast<int>(bytes.size())), bytes);
}

TEST_F(PtyPort, QueueCountsWhatArrived) {
  auto port = MakePort(kPinnedCom);
  OpenActive(*port);
  EXPECT_EQ(port->InQueue(), 0);
  EXPECT_EQ(port->ReadByte(), 0);  // nothing queued
  EXPECT_FALSE(port->Error());

  MasterWrite("12345");
  AwaitQueued(static_cast<int>(port->InputWaitHandle()), 5);
  EXPECT_EQ(port->InQueue(), 5);
  uint8_t buffer[8] = {};
  // Reading 2 of the 5 bytes leaves 3 in the queue.
  EXPECT_EQ(port->ReadBytes(buffer, 2), 2);
  EXPECT_EQ(port->InQueue(), 3);
  EXPECT_EQ(port->OutQueue(), 0);
}

TEST_F(PtyPort, ClosedPortReadsNothing) {
  auto port = MakePort(kPinnedCom);
  OpenActive(*port);
  MasterWrite("abc");
  AwaitQueued(static_cast<int>(port->InputWaitHandle()), 3);
  port->Close();
  // After Close the queue reads 0, and ReadByte gives 0, although bytes were waiting.
  EXPECT_EQ(port->InQueue(), 0);
  EXPECT_EQ(port->ReadByte(), 0);
}

TEST_F(PtyPort, VanishedDeviceSetsErrorWithoutHanging) {
  auto port = MakePort(kPinnedCom);
  OpenActive(*port);
  CloseMaster();  // like pulling the USB cable

  // With the master closed, a read of the slave fails instead of blocking, and that sets the
  // error.
  EXPECT_EQ(port->ReadByte(), 0);
  EXPECT_TRUE(port->Error());
  port->ClearError();
  EXPECT_EQ(port->InQueue(), 0);
  // After being cleared, the error comes back on the next queue query.
  EXPECT_TRUE(port->Error());
  port->Close();
}

TEST_F(PtyPort, ModemLinesOfAPseudoTerminalFailLikeTheWindowsCall) {
  auto port = MakePort(kPinnedCom);
  OpenActive(*port);  // the setup itself must not fail for missing modem lines
  // A pseudo-terminal has no modem lines, so the switch fails and sets the error, but the single
  // pause is still taken.
  port->SetDtr(true);
  EXPECT_TRUE(port->Error());
  EXPECT_TRUE(port->Active());
  EXPECT_EQ(clock_.pauses.size(), 1u);
}

TEST_F(PtyPort, LineSpeedsOfTheInstrumentsAreAccepted) {
  auto port = MakePort(kPinnedCom);
  port->Open();
  // SetupLine runs again on the one open port for each speed.
  for (int baud : {9600, 19200, 38400, 57600, 115200}) {
    port->BaudRate = baud;
    port->SetupLine();
    EXPECT_FALSE(port->Error()) << baud;
  }
  port->BaudRate = 12345;  // no such line speed
  port->SetupLine();
  EXPECT_TRUE(port->Error());
}

}  // namespace
}  // namespace zemat
