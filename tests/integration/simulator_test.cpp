// The simulator framework on its own: talked to through the pseudo-terminal directly, without the
// program's serial code.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "sim/family_a_records.h"
#include "sim/faults.h"
#include "support/sim_fixture.h"

// Declared so that posix_spawn below can hand the test's own environment to the simulator program.
extern char** environ;

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Speaks to a simulator device path directly, bypassing the program's serial code. It owns the
// descriptor and closes it on destruction, which the tests use to make the runner see the port
// close.
class RawPort {
 public:
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
  // O_NONBLOCK keeps read from blocking past poll. If open fails, fd_ stays negative, no
  // attributes are set, and IsOpen reports false.
  explicit RawPort(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    termios t{};
    if (fd_ >= 0 && tcgetattr(fd_, &t) == 0) {
      // Raw mode turns off echo and CR/LF translation, so each CR arrives as sent and Line can
      // frame on it.
      cfmakeraw(&t);
      tcsetattr(fd_, TCSANOW, &t);
    }
  }
  ~RawPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  void Send(const std::string& bytes) { [[maybe_unused]] auto n = ::write(fd_, bytes.data(), bytes.size()); }
  // One line up to its CR (without it); "<timeout>" after 3 s.
  std::string Line() {
    std::string line;
    // The 3 s deadline covers the whole line, not each byte, so a slowly trickling reply can still
    // end in "<timeout>".
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      // Waiting at most 50 ms per poll lets the loop recheck the deadline. A timeout or a poll
      // error just loops again.
      if (::poll(&p, 1, 50) <= 0) continue;
      char c = 0;
      // A failed or empty read, such as EAGAIN on the non-blocking descriptor, is retried rather
      // than ending the line.
      if (::read(fd_, &c, 1) != 1) continue;
      if (c == '\r') return line;
      line += c;
    }
    // Bytes already gathered are dropped, so a reply that never got its CR reads only as
    // "<timeout>".
    return "<timeout>";
  }

 private:
  int fd_;
};

// The writes split one command ("R00" | "2") and put no CR between "HWSWGIG360" and "R1050010".
// Framing therefore follows CRs, not write boundaries, giving four lines with four replies in
// order.
TEST(PtyRunner, FramesLinesAtCarriageReturnAndAnswersEachInOrder) {
  SimulatedQvr qvr;
  RawPort port(qvr.Runner().DevicePath());
  ASSERT_TRUE(port.IsOpen());
  port.Send("R001\rR00");
  port.Send("2\r\rHWSWGIG360");
  port.Send("R1050010\r");
  EXPECT_EQ(port.Line(), "QVR 310");
  EXPECT_EQ(port.Line(), "V3.10");
  EXPECT_EQ(port.Line(), "") << "a lone CR gets an empty line";
  EXPECT_EQ(port.Line().substr(0, 8), "8B3EFC41") << "serial code 1107050123, least significant byte first";
  // The runner records each framed line, including the empty one and the two commands glued into
  // one line.
  EXPECT_EQ(qvr.Received(), (std::vector<std::string>{"R001", "R002", "", "HWSWGIG360R1050010"}));
}

// The scoped port closes at the end of each round. The runner's close count is cumulative, so
// round 2 waits for 2 closes and then shows the port still serves a new open.
TEST(PtyRunner, NoticesThatTheProgramClosedThePortAndServesTheNextOpen) {
  SimulatedQvr qvr;
  for (int round = 1; round <= 2; ++round) {
    {
      RawPort port(qvr.Runner().DevicePath());
      port.Send("R001\r");
      EXPECT_EQ(port.Line(), "QVR 310") << "round " << round;
    }
    EXPECT_TRUE(qvr.WaitForPortCloses(round)) << "round " << round;
  }
}

TEST(PtyRunner, PacesBothDirectionsAtTenBitsPerByte) {
  SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), true);
  RawPort port(qvr.Runner().DevicePath());
  const auto start = Clock::now();
  // With pacing on, this exchange is timed at the serial rate.
  port.Send("R302000\r");  // 8 bytes out, "1;4711" and CR back: 15 bytes at 9600 bit/s
  EXPECT_EQ(port.Line(), "1;4711");
  const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // 15 bytes × 10 bits = 150 bits; at 9600 bit/s that is 15.625 ms. 0.5 ms of slack is allowed for
  // rounding.
  EXPECT_GE(took, 15 * 10000.0 / 9600 - 0.5);
  EXPECT_LT(took, 15 * 10000.0 / 9600 + 100) << "a busy machine may add some, but not a tick";
}

TEST(PtyRunner, InjectsTheFaultsItIsGiven) {
  // The reply to R001 is dropped, the reply to R002 is cut short, and the reply to the second line
  // ending in R004 is delayed by 400 ms.
  SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false,
                   {*sim::ParseFault("lose@R001"), *sim::ParseFault("cut@R002"), *sim::ParseFault("late=400@R004#2")});
  RawPort port(qvr.Runner().DevicePath());
  port.Send("R001\r");
  port.Send("R004\r");
  // Because R001 got no reply, the first line read is the answer to R004.
  EXPECT_EQ(port.Line(), "KRYE-0123") << "the lost reply never came";
  port.Send("R002\r");
  port.Send("R001\r");
  // The cut reply carries no CR, so its partial bytes run into the next reply and both read as one
  // line.
  EXPECT_EQ(port.Line(), "V3QVR 310") << "half of the cut line, then the next reply";
  const auto start = Clock::now();
  // This is the second R004, the one that matches "#2". The bound of 390 ms leaves 10 ms of timer
  // slack below the 400 ms delay.
  port.Send("R004\r");
  EXPECT_EQ(port.Line(), "KRYE-0123");
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(390));
}

TEST(PtyRunner, PublishesTheCableTreeAndWithdrawsItWhenTheCableGoes) {
  // The runner publishes a device link and a sysfs-like tree under the simulators' folders.
  const fs::path link = SimulatorFolders::DevDir() + "/ttyUSB0";
  const fs::path device = SimulatorFolders::SysfsDir() + "/class/tty/ttyUSB0/device";
  {
    SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false, {*sim::ParseFault("vanish@R001")});
    EXPECT_EQ(fs::read_symlink(link), qvr.Runner().SlavePath());
    // ttyUSB0 is published as COM33, the value kQvrPort holds.
    EXPECT_EQ(qvr.Runner().ComNumber(), 33);
    // Canonicalising follows the device link to the interface directory. Its parent holds the USB
    // device's attribute files.
    const fs::path iface = fs::canonical(device);
    auto read = [](const fs::path& p) {
      std::string s;
      // Leading whitespace is skipped and only the first line is kept, so a trailing newline in an
      // attribute file is not compared.
      std::getline(std::ifstream(p) >> std::ws, s);
      return s;
    };
    EXPECT_EQ(read(iface / "bInterfaceNumber"), "00");
    EXPECT_EQ(read(iface.parent_path() / "idVendor"), "10c4");
    EXPECT_EQ(read(iface.parent_path() / "idProduct"), "8075");
    EXPECT_EQ(read(iface.parent_path() / "serial"), "0001");

    RawPort port(link);
    port.Send("R001\r");
    // The vanish fault on R001 gives no reply within 3 s and removes both the link and the device
    // entry while the simulator still exists.
    EXPECT_EQ(port.Line(), "<timeout>");
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(device)));
  }
  // Once SimulatedQvr is destroyed, the link remains absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(FaultText, ParsesKindDelayCommandAndOccurrence) {
  using Kind = sim::Fault::Kind;
  // The rows show the grammar KIND[=DELAY][@COMMAND][#N]. With no command the command is "" and N
  // is 1, and "*" in both places gives "" and 0. Only "late" takes a delay; negative delays,
  // unknown kinds, "#0" and non-numeric counts are rejected. The remaining fields of invalid rows
  // are not checked.
  const struct {
    const char* text;
    bool valid;
    Kind kind;
    int delayMs;
    const char* command;
    int occurrence;
  } cases[] = {
      {"lose", true, Kind::Lose, 0, "", 1},
      {"lose@R303#2", true, Kind::Lose, 0, "R303", 2},
      {"late=2500@R302001", true, Kind::Late, 2500, "R302001", 1},
      {"garbage@*#*", true, Kind::Garbage, 0, "", 0},
      {"cut@R303", true, Kind::Cut, 0, "R303", 1},
      {"vanish@R302003", true, Kind::Vanish, 0, "R302003", 1},
      {"late", false, Kind::Lose, 0, "", 0},
      {"lose=5", false, Kind::Lose, 0, "", 0},
      {"late=-1", false, Kind::Lose, 0, "", 0},
      {"drop@R001", false, Kind::Lose, 0, "", 0},
      {"lose#0", false, Kind::Lose, 0, "", 0},
      {"lose#x", false, Kind::Lose, 0, "", 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto fault = sim::ParseFault(c.text, &error);
    ASSERT_EQ(fault.has_value(), c.valid) << c.text << ": " << error;
    if (!fault) {
      // Every rejected text must also fill in the error message.
      EXPECT_FALSE(error.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(fault->kind, c.kind) << c.text;
    EXPECT_EQ(fault->delayMs, c.delayMs) << c.text;
    EXPECT_EQ(fault->command, c.command) << c.text;
    EXPECT_EQ(fault->occurrence, c.occurrence) << c.text;
  }
  // A line matches when it ends with the command: the glued line ending in R002 matches, and
  // "R0021" does not.
  EXPECT_TRUE(sim::ParseFault("lose@R002")->Matches("HWSWGIG360R002")) << "a glued service code does not hide it";
  EXPECT_FALSE(sim::ParseFault("lose@R002")->Matches("R0021"));
}

TEST(QvrRecords, MeasurementLinesHaveTheInstrumentsLayout) {
  sim::family_a::Measurement m;
  // The five time fields are packed two digits each into "2612081403".
  m.time = {26, 12, 8, 14, 3};
  m.fuel = 2;
  m.airTemperature = 21.5;
  m.flueGasTemperature = 145.2;
  m.boilerTemperature = 60.1;
  m.o2 = 5.2;
  m.co = 12;
  m.no = 30;
  m.pressure = -0.05;
  m.lambda = 1.33;
  m.co2 = 9.8;
  m.coAirFree = 14;
  m.flueGasLoss = 7.1;
  m.soot = 0;
  m.so2 = 0;
  m.no2 = 0;
  m.nox = 31;
  EXPECT_EQ(sim::family_a::MeasurementLine(m),
            "2;2612081403;2;21,5;145,2;60,1;5,2;12;30;-0,05;1,33;9,8;14;7,1;;0,0;;;0;0;;31");
  m.seriesStep = 3;
  // Setting seriesStep puts the step right after the leading 2.
  EXPECT_EQ(sim::family_a::MeasurementLine(m).substr(0, 3), "23;");
  EXPECT_EQ(sim::family_a::DraftLine(-14, -12.5), "12;-14,0;0;0;-12,5");
  // -0.04 at one decimal place rounds to "0,0" with no minus sign.
  EXPECT_EQ(sim::family_a::InstrumentNumber(-0.04, 1), "0,0");
}

TEST(QvrDatabaseFile, ReadsEntriesEndedByXAndSkipsComments) {
  const std::string path = SimulatorFolders::Root() + "/database.txt";
  // The file mixes CRLF and LF and has a "#" comment line and a blank line. Its second entry has
  // no closing X.
  std::ofstream(path, std::ios::binary) << "# two entries\r\n1;4711\r\n2;2612081403;1\r\nX\r\n\r\n1;12\n2;1\n";
  std::string error;
  const auto entries = sim::family_a::LoadDatabase(path, &error);
  ASSERT_TRUE(entries) << error;
  // "X" ends an entry and is kept in it. An entry that reaches end of file without an X still gets
  // one.
  EXPECT_EQ(*entries, (std::vector<sim::family_a::Entry>{{"1;4711", "2;2612081403;1", "X"}, {"1;12", "2;1", "X"}}));
  EXPECT_FALSE(sim::family_a::LoadDatabase(SimulatorFolders::Root() + "/missing.txt", &error));
  // A missing file makes LoadDatabase fail, and the error names the file.
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

TEST(ZemaSimProgram, PublishesTheInstrumentAndEndsCleanlyOnSignal) {
  const std::string devDir = SimulatorFolders::Root() + "/program-dev";
  const std::string outFile = SimulatorFolders::Root() + "/program-out.txt";
  const std::vector<std::string> args = {ZEMAT_SIM_PROGRAM, "--family", "a",      "--dev-dir", devDir,
                                         "--sysfs-dir",     "",         "--tty", "ttyUSB5"};
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  const fs::path link = devDir + "/ttyUSB5";
  // The program is polled for up to 200 × 10 ms = 2 s until it publishes its link.
  for (int i = 0; i < 200 && !fs::exists(link); ++i) usleep(10000);
  {
    RawPort port(link);
    port.Send("R001\r");
    EXPECT_EQ(port.Line(), "QVR 310");
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // SIGTERM must end the program with exit status 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string firstLine;
  std::getline(std::ifstream(outFile), firstLine);
  // rfind at position 0 tests for a prefix. ttyUSB5 is published as COM38, as ttyUSB0 is published
  // as COM33 above.
  EXPECT_EQ(firstLine.rfind("QVR 310 on COM38: " + link.string() + " -> /dev/pts/", 0), 0u) << firstLine;
  EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the link goes with the simulator";
}

}  // namespace
}  // namespace zemat::integration
