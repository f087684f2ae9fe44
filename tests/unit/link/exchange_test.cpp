/*
 * Tests the serial exchange on a rig with a virtual clock, desk and scripted device. An exchange
 * sends a command with a carriage return and collects the reply up to the first CR within a
 * tick-based limit of about two seconds. Bytes after that CR are kept for the next exchange.
 * Virtual time makes the measured milliseconds and tick counts repeatable. The tests also cover
 * port opening, a vanishing port, the line log and input draining.
 */
#include "link/exchange.h"

#include <gtest/gtest.h>

#include <array>

#include "link/line_log.h"
#include "support/exchange_rig.h"
#include "support/recording_log.h"
#include "support/scripted_device.h"
#include "support/virtual_desk.h"

namespace zemat {
namespace {

using testing::Rig;
using testing::RecordingLog;
using testing::ScriptedDevice;
using testing::ScriptedReply;
using testing::VirtualClock;
using testing::VirtualDesk;

// Rig is inherited protected so the tests reach exchange, device, desk and clock directly.
class ExchangeTest : public ::testing::Test, protected Rig {};

// Port 3 opens at 9600 baud with DTR enabled and RTS not.
TEST_F(ExchangeTest, OpensTheChosenPortAtTheExchangeSpeedWithDtrRaised) {
  Open();
  EXPECT_TRUE(exchange.Port().Active());
  EXPECT_EQ(device.lastOpenedPort, 3);
  ASSERT_FALSE(device.appliedLines.empty());
  EXPECT_EQ(device.appliedLines.back().baudRate, 9600u);
  ASSERT_FALSE(device.modemSwitches.empty());
  EXPECT_TRUE(device.modemSwitches.back().flags & dcb::kDtrControlEnable);
  EXPECT_FALSE(device.modemSwitches.back().flags & dcb::kRtsControlEnable);
  EXPECT_TRUE(desk.errors.empty());
}

TEST_F(ExchangeTest, AnUnusablePortIsReportedWithItsNumberAndEveryExchangeTimesOut) {
  const struct {
    int port;
    bool exists;
    const char* message;
  } cases[] = {{0, true, "Error : Init RS232 on COM0"}, {100, true, "Error : Init RS232 on COM100"},
               {7, false, "Error : Init RS232 on COM7"}};
  for (const auto& c : cases) {
    desk.errors.clear();
    device.portExists = [&c](int) { return c.exists; };
    exchange.ExchangePort = c.port;
    Open();
    EXPECT_FALSE(exchange.Port().Active());
    EXPECT_EQ(desk.errors, std::vector<std::string>{c.message});
    const int64_t before = clock.NowMs();
    exchange.Exchange("R001");
    EXPECT_TRUE(exchange.ExchangeTimedOut);
    // An unopened port still costs the full wait, not an immediate failure.
    EXPECT_GE(clock.NowMs() - before, 1900) << "the full 2 s are waited for a port that never opened";
  }
}

TEST_F(ExchangeTest, AnEmptyCommandSendsOneCarriageReturnAndWaitsForALine) {
  Open();
  // A bare CR ends the reply at once, giving empty text without a timeout.
  AnswerWith("\r");
  exchange.Exchange("");
  EXPECT_EQ(device.written, "\r");
  EXPECT_FALSE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, "");
}

TEST_F(ExchangeTest, ReplyEndsAtFirstCarriageReturnAndTheRestBelongsToTheNextExchange) {
  Open();
  device.onLine = [](const std::string& line) {
    if (line == "R001") return std::vector<ScriptedReply>{{"ABC\rDEF\r", 5}};
    return std::vector<ScriptedReply>{};
  };
  exchange.Exchange("R001");
  EXPECT_FALSE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, "ABC");
  // Bytes after the first CR stay queued and answer R002 with no new input.
  exchange.Exchange("R002");  // the instrument stays silent; the queued line answers it
  EXPECT_FALSE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, "DEF");
  EXPECT_EQ(device.lines, (std::vector<std::string>{"R001", "R002"}));
}

// A reply split across arrivals at every point, with CR, LF and CR LF endings.
TEST_F(ExchangeTest, ReplyIsJoinedAcrossArrivalsAndKeepsLineFeeds) {
  Open();
  const struct {
    std::string bytes;
    std::string reply;
    std::string nextReply;  // what the following exchange gets from the leftovers ("-" none)
  } cases[] = {
      {"12;34\r", "12;34", "-"},
      {"12;34\n\r", "12;34\n", "-"},
      {"12;34\r\n", "12;34", "\n"},  // the LF waits for the next exchange, whose reply never ends
      {"\n12\r", "\n12", "-"},
      {"A\rB\r", "A", "B"},
  };
  for (const auto& c : cases) {
    // Every split point, including empty first and second parts. The two parts arrive at 20 ms and
    // 700 ms.
    for (size_t split = 0; split <= c.bytes.size(); ++split) {
      device.onLine = [&c, split](const std::string& line) {
        if (line != "Q") return std::vector<ScriptedReply>{};
        return std::vector<ScriptedReply>{{c.bytes.substr(0, split), 20}, {c.bytes.substr(split), 700}};
      };
      exchange.Exchange("Q");
      SCOPED_TRACE(::testing::Message() << "bytes " << ::testing::PrintToString(c.bytes) << " split " << split);
      EXPECT_FALSE(exchange.ExchangeTimedOut);
      EXPECT_EQ(exchange.ExchangeReply, c.reply);
      exchange.Exchange("N");
      if (c.nextReply == "-") {
        EXPECT_TRUE(exchange.ExchangeTimedOut);
        EXPECT_EQ(exchange.ExchangeReply, "");
      } else if (c.nextReply == "\n") {
        EXPECT_TRUE(exchange.ExchangeTimedOut);
        EXPECT_EQ(exchange.ExchangeReply, "\n") << "a partial reply stays in ExchangeReply";
      } else {
        EXPECT_FALSE(exchange.ExchangeTimedOut);
        EXPECT_EQ(exchange.ExchangeReply, c.nextReply);
      }
    }
  }
}

// Runs one exchange whose reply ends with a CR `crAfterMs` after the command went out (none when
// negative); returns whether it timed out and how long it took.
std::pair<bool, int64_t> ExchangeWithCrAfter(int64_t crAfterMs) {
  // A fresh rig per call, so no leftover bytes or clock time carry over between runs.
  Rig rig;
  rig.Open();
  rig.device.onLine = [crAfterMs](const std::string&) {
    // Negative: "OK" arrives at 30 ms and no CR ever follows.
    if (crAfterMs < 0) return std::vector<ScriptedReply>{{"OK", 30}};
    return std::vector<ScriptedReply>{{"OK", 30}, {"\r", crAfterMs}};
  };
  const int64_t start = rig.clock.NowMs();
  rig.exchange.Exchange("R001");
  EXPECT_EQ(rig.exchange.ExchangeReply, "OK");
  return {rig.exchange.ExchangeTimedOut, rig.clock.NowMs() - start};
}

TEST(ExchangeTimeLimit, ACarriageReturnInThePassOfTheLastTickIsStillATimeOut) {
  // Without a CR the exchange ends on its 20th tick; virtual time makes the run repeatable. The
  // first tick may be one that fell due during the line-switch pause and comes at once.
  const auto [silentTimedOut, limit] = ExchangeWithCrAfter(-1);
  ASSERT_TRUE(silentTimedOut);
  EXPECT_GT(limit, 1800);
  EXPECT_LE(limit, 2000);
  // The silent run measures the limit, between 1800 and 2000 ms. A CR at limit − 1 ends the reply,
  // and one at the limit does not.
  EXPECT_FALSE(ExchangeWithCrAfter(limit - 1).first) << "a CR just before the last tick ends the reply";
  EXPECT_TRUE(ExchangeWithCrAfter(limit).first) << "a CR arriving with the last tick is too late";
}

TEST_F(ExchangeTest, ATimedOutReplyKeepsItsPartialText) {
  Open();
  AnswerWith("PARTIAL");
  exchange.Exchange("R301");
  EXPECT_TRUE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, "PARTIAL");
}

TEST_F(ExchangeTest, NulAndHighBytesAreKeptAsReplyText) {
  Open();
  // The length argument keeps the embedded NUL in the string.
  AnswerWith(std::string("a\0b\xff;\r", 6));
  exchange.Exchange("R001");
  EXPECT_FALSE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, std::string("a\0b\xff;", 5));
}

TEST_F(ExchangeTest, AVanishedPortEndsTheExchangeAtOnce) {
  Open();
  device.onLine = [this](const std::string&) {
    device.Vanish();
    return std::vector<ScriptedReply>{};
  };
  const int64_t start = clock.NowMs();
  // A vanished port ends the exchange within 200 ms instead of waiting out the limit.
  exchange.Exchange("R302000");
  EXPECT_TRUE(exchange.ExchangeTimedOut);
  EXPECT_LT(clock.NowMs() - start, 200);
  // And every later exchange of the operation fails just as fast.
  exchange.Exchange("W307");
  EXPECT_TRUE(exchange.ExchangeTimedOut);
  EXPECT_LT(clock.NowMs() - start, 400);
}

TEST_F(ExchangeTest, APortVanishingInTheMiddleOfAReplyEndsTheExchange) {
  Open();
  device.onLine = [](const std::string&) { return std::vector<ScriptedReply>{{"2;26120", 10}, {"81403\r", 900}}; };
  desk.duringWait = [this] {
    // The port vanishes at 300 ms, between the first arrival and the one at 900 ms.
    if (clock.NowMs() >= 300) device.Vanish();
  };
  exchange.Exchange("R303");
  EXPECT_TRUE(exchange.ExchangeTimedOut);
  EXPECT_EQ(exchange.ExchangeReply, "2;26120");
  EXPECT_LT(clock.NowMs(), 500);
}

TEST_F(ExchangeTest, TheLogShowsWhatWasSentAndReceivedOnlyWhileEnabled) {
  RecordingLog log;
  exchange.SetLog(&log);
  Open();
  AnswerWith("QVR 310\r");
  exchange.Exchange("R001");
  // Sent lines are logged with "<" and their CR. Replies are logged with ">" and without the CR.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"<R001\r", ">QVR 310"}));
  log.lines.clear();
  log.enabled = false;
  exchange.Exchange("R001");
  EXPECT_TRUE(log.lines.empty());
  log.enabled = true;
  exchange.SendRaw("HWSWGIG360");
  // SendRaw adds no CR.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"<HWSWGIG360"}));
}

TEST_F(ExchangeTest, DrainInputDiscardsWhatArrivesForOneToTwoTicks) {
  Open();
  device.Deliver("junk", clock.NowMs() + 10);
  device.Deliver("late\r", clock.NowMs() + 500);
  const int64_t start = clock.NowMs();
  const int ticksBefore = desk.ticksDelivered;
  exchange.DrainInput();
  // Exactly two ticks pass. "junk" at 10 ms is discarded, while "late\r" at 500 ms arrives
  // afterwards and answers the next exchange.
  EXPECT_EQ(desk.ticksDelivered - ticksBefore, 2);
  EXPECT_LE(clock.NowMs() - start, 200);
  exchange.Exchange("R");
  EXPECT_EQ(exchange.ExchangeReply, "late");
}

// The memory read: an instrument that answers "R10500<aa>" with the 16 bytes from aa.
}  // namespace
}  // namespace zemat
