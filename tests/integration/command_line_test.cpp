// The command line's own parts: usage and exit status, the terminal Desk's waiting and asking,
// and the texts it prints.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "cli/cli_desk.h"
#include "cli/file_log.h"
#include "cli/terminal_text.h"
#include "instruments/driver.h"
#include "support/sim_fixture.h"

namespace zemat::integration {
namespace {

using Clock = std::chrono::steady_clock;

TEST(CommandLine, BadUsageGivesStatusTwoAndHelpGivesZero) {
  // Each case pairs an argument list with its expected status: 2 for usage errors, 0 for help.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{"info"}, 2},
      {{"info", "--family", "x"}, 2},
      {{"frobnicate"}, 2},
      {{"export", "--family", "a", "--format", "csv"}, 2},
      {{"export", "--family", "a", "--format", "odt", "--view"}, 2},
      {{"export", "--family", "a", "--format", "csv", "--view", "--output", "x.csv"}, 2},
      {{"clear", "--family", "a", "--format", "csv"}, 2},
      {{"--help"}, 0},
      {{"export", "--help"}, 0},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args) << "\n" << run.err;
  }
}

TEST(CommandLine, FamilyChoicesAreTheDriverTable) {
  std::string listed;
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    // Builds the comma-separated ids in table order, as the help text lists them in braces.
    listed += std::string(listed.empty() ? "" : ",") + std::string(driver->id);
    // Accepted: the command goes on to the instrument (none is plugged in here).
    EXPECT_EQ(RunCli({"info", "--family", std::string(driver->id), "--settings", "/nonexistent.ini"}).status, 1)
        << driver->id;
  }
  EXPECT_NE(RunCli({"info", "--help"}).out.find("--family TEXT:{" + listed + "}"), std::string::npos);
}

TEST(CommandLine, ClearWithoutAnswerIsDeclinedAfterTheInfoAndErasesNothing) {
  SimulatedQvr qvr;
  SKIP_UNLESS_TRANSPORT_REACHES(kQvrPort);
  const CliRun run = RunCli({"clear", "--family", "a", "--settings", "/nonexistent/zemat_it.ini"});
  // Status 3 marks a declined clear. Both questions are answered no because nobody can be asked.
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("QVR 310 KRYE-0123: 7 records stored, not archived.\nRead and archive them before the "
                         "memory is cleared? no (nobody to ask; confirm with --yes)\n"
                         "Clear data memory in Instrument?\nQVR 310 KRYE-0123: 7 records stored, not archived. no "
                         "(nobody to ask; confirm with --yes)"),
            std::string::npos)
      << run.err;
  // The declined read-before-clear sends no read request, while the info request was sent.
  EXPECT_FALSE(qvr.ReceivedLine("R302000")) << "nothing read without a yes";
  EXPECT_TRUE(qvr.ReceivedLine("R301")) << "the facts come from a fresh info";
  EXPECT_FALSE(qvr.ReceivedLine("W304"));
}

TEST(CommandLine, WhatLoadingTheSettingsLeftOutIsToldOnStderr) {
  ScopedTempDir dir;
  const std::string settings = dir / "zemat_it.ini";
  FILE* f = std::fopen(settings.c_str(), "wb");
  // The first section header has no closing bracket. Loading reports this with the file path and
  // line.
  std::fputs("[Ports\nCOM7=/dev/ttyS9\n[FIELDS]\nFIELD05=1\n", f);
  std::fclose(f);
  // No family B cable is plugged in: the operation fails at once, after the settings were read.
  const CliRun run = RunCli({"info", "--family", "b", "--settings", settings});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("zemat-export: Line 1 of " + settings + " is not a section: [Ports\n"), std::string::npos)
      << run.err;
}

// A CliDesk on string streams with one tick listener that counts ticks, so tests can observe waits
// and answers without a terminal.
struct DeskRig {
  std::istringstream in;
  std::ostringstream out, err;
  TickHub ticks;
  int ticked = 0;
  cli::CliDesk desk;
  explicit DeskRig(cli::Terminal terminal = {}, const std::string& input = "")
      : in(input), desk(in, out, err, terminal) {
    ticks.Add([this] { ++ticked; });
    desk.AttachTicks(&ticks);
  }
};

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() {
    // Non-blocking pipe. On failure both ends are -1 and the destructor closes nothing.
    if (pipe2(fds, O_NONBLOCK) != 0) fds[0] = fds[1] = -1;
  }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  void CloseWriteEnd() {
    // Marking the end closed keeps the destructor from closing it a second time.
    close(fds[1]);
    fds[1] = -1;
  }
};

// Calls ProcessMessages for `duration` and returns how often it came back.
int CallsDuring(cli::CliDesk& desk, WaitHandle input, std::chrono::milliseconds duration) {
  // Loops on the clock, counting each return of ProcessMessages.
  int calls = 0;
  const auto end = Clock::now() + duration;
  while (Clock::now() < end) {
    desk.ProcessMessages(input);
    ++calls;
  }
  return calls;
}

TEST(TerminalDesk, WaitingSleepsUntilTheNextTick) {
  DeskRig rig;
  Pipe quiet;
  for (const WaitHandle input : {kNoWaitHandle, static_cast<WaitHandle>(quiet.fds[0])}) {
    rig.ticked = 0;
    const int calls = CallsDuring(rig.desk, input, std::chrono::milliseconds(1000));
    // 8 to 11 ticks in one second allows a tick about every 91 to 125 ms.
    EXPECT_GE(rig.ticked, 8);
    EXPECT_LE(rig.ticked, 11);
    // A quiet pipe behaves like no handle: nothing is readable, so each call waits for a tick.
    EXPECT_LE(calls, rig.ticked + 2) << "every return is a tick: no spinning";
  }
}

TEST(TerminalDesk, QueuedInputEndsTheWaitAtOnce) {
  DeskRig rig;
  Pipe line;
  // One byte is queued before the wait starts.
  ASSERT_EQ(write(line.fds[1], "R", 1), 1);
  const auto start = Clock::now();
  rig.desk.ProcessMessages(line.fds[0]);
  // 20 ms is far below the tick interval, so the return came from the input.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(20));
}

TEST(TerminalDesk, AHungUpPortDoesNotMakeTheWaitSpin) {
  DeskRig rig;
  Pipe line;
  line.CloseWriteEnd();  // the read end now reports a hang-up at once, forever
  const int calls = CallsDuring(rig.desk, line.fds[0], std::chrono::milliseconds(500));
  // At most 7 returns in 500 ms shows the wait still paces itself on ticks despite a handle that
  // is always readable.
  EXPECT_LE(calls, 7);
}

TEST(TerminalDesk, AsksOnATerminalAndOtherwiseTakesYesOnlyFromTheOption) {
  const struct {
    bool terminal;
    bool assumeYes;
    const char* input;
    bool answer;
  } cases[] = {{true, false, "y\n", true},   {true, false, "j\n", true},  {true, false, "n\n", false},
               {true, false, "", false},     {true, false, "\n", false},  {false, false, "y\n", false},
               {false, true, "", true},      {true, true, "n\n", true}};
  // On a terminal, y or j answer yes and anything else, including end of input, answers no. Off a
  // terminal the input is ignored, and --yes answers yes even over an n typed on a terminal.
  for (const auto& c : cases) {
    cli::Terminal terminal;
    terminal.stdinIsTerminal = c.terminal;
    DeskRig rig(terminal, c.input);
    rig.desk.assumeYes = c.assumeYes;
    EXPECT_EQ(rig.desk.AskYesNo("Clear data memory in Instrument?"), c.answer)
        << "terminal " << c.terminal << " --yes " << c.assumeYes << " input " << ::testing::PrintToString(c.input);
  }
}

TEST(TerminalText, Windows1252BecomesUtf8) {
  EXPECT_EQ(cli::Utf8FromWindows1252("TA  / C\xb0"), "TA  / C\xc2\xb0");
  EXPECT_EQ(cli::Utf8FromWindows1252("\x80\xe4\x81"), "\xe2\x82\xac\xc3\xa4\xef\xbf\xbd");
  // Embedded NUL bytes are kept; the length is given explicitly so the literal is not cut at the
  // NUL.
  EXPECT_EQ(cli::Utf8FromWindows1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TerminalText, TheLogShowsControlCharacters) {
  // The carriage return is shown as an escape.
  EXPECT_EQ(cli::VisibleControls("<R001\r"), "<R001\\r");
  // NUL, newline and backslash are escaped, with the backslash doubled, while the high byte passes
  // through unchanged.
  EXPECT_EQ(cli::VisibleControls(std::string(">a\0\n\\\xb0", 6)), ">a\\x00\\n\\\\\xb0");
}

}  // namespace
}  // namespace zemat::integration
