#include "link/exchange.h"

#include <gtest/gtest.h>

#include <array>

#include "link/line_log.h"
#include "support/recording_log.h"
#include "support/scripted_device.h"
#include "support/virtual_desk.h"

namespace zemat {
namespace {

using testing::RecordingLog;
using testing::ScriptedDevice;
using testing::ScriptedReply;
using testing::VirtualClock;
using testing::VirtualDesk;

// One instrument line: a scripted device behind a command exchange, in virtual time.
struct Rig {
  Rig() : device(clock), desk(clock), exchange(desk, ticks, clock, device.MakeTransport()) {
    desk.AttachTicks(&ticks);
    desk.AddDevice(&device);
    exchange.ExchangePort = 3;
  }
  void Open() {
    exchange.OpenExchangePort();
    exchange.ApplyExchangeSpeed();
  }
  // Answers every line with the given bytes after `delayMs`.
  void AnswerWith(std::string bytes, int64_t delayMs = 10) {
    device.onLine = [bytes, delayMs](const std::string&) { return std::vector<ScriptedReply>{{bytes, delayMs}}; };
  }

  VirtualClock clock;
  ScriptedDevice device;
  VirtualDesk desk;
  TickHub ticks;
  CommandExchange exchange;
};

class ExchangeTest : public ::testing::Test, protected Rig {};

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
    EXPECT_GE(clock.NowMs() - before, 1900) << "the full 2 s are waited for a port that never opened";
  }
}

TEST_F(ExchangeTest, AnEmptyCommandSendsOneCarriageReturnAndWaitsForALine) {
  Open();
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
  Rig rig;
  rig.Open();
  rig.device.onLine = [crAfterMs](const std::string&) {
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
  EXPECT_EQ(log.lines, (std::vector<std::string>{"<R001\r", ">QVR 310"}));
  log.lines.clear();
  log.enabled = false;
  exchange.Exchange("R001");
  EXPECT_TRUE(log.lines.empty());
  log.enabled = true;
  exchange.SendRaw("HWSWGIG360");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"<HWSWGIG360"}));
}

TEST_F(ExchangeTest, DrainInputDiscardsWhatArrivesForOneToTwoTicks) {
  Open();
  device.Deliver("junk", clock.NowMs() + 10);
  device.Deliver("late\r", clock.NowMs() + 500);
  const int64_t start = clock.NowMs();
  const int ticksBefore = desk.ticksDelivered;
  exchange.DrainInput();
  EXPECT_EQ(desk.ticksDelivered - ticksBefore, 2);
  EXPECT_LE(clock.NowMs() - start, 200);
  exchange.Exchange("R");
  EXPECT_EQ(exchange.ExchangeReply, "late");
}

// The memory read: an instrument that answers "R10500<aa>" with the 16 bytes from aa.
class MemoryReadTest : public ::testing::Test, protected Rig {
 protected:
  MemoryReadTest() {
    for (int i = 0; i < 256; ++i) memory[i] = static_cast<uint8_t>(i * 7 + 3);
    device.onLine = [this](const std::string& line) {
      lineTimes.push_back(clock.NowMs());
      lineTicks.push_back(desk.ticksDelivered);
      if (line.rfind("R10500", 0) == 0) {
        const int address = std::stoi(line.substr(6), nullptr, 16);
        std::string hex;
        for (int k = 0; k < 16; ++k) hex += ByteHex(memory[(address + k) % 256]);
        return std::vector<ScriptedReply>{{hex.substr(0, replyDigits) + "\r", 20}};
      }
      return std::vector<ScriptedReply>{{"V1.0\r", 20}};
    };
  }
  static std::string ByteHex(uint8_t b) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
  }
  std::array<uint8_t, 256> memory{};
  std::vector<int64_t> lineTimes;  // when each line's CR was written
  std::vector<int> lineTicks;       // ticks delivered by then
  size_t replyDigits = 32;
};

TEST_F(MemoryReadTest, SixteenBytesFromAddressSixteen) {
  Open();
  std::array<uint8_t, 17> buffer{};
  buffer.fill(0xEE);
  const int64_t start = clock.NowMs();
  const int ticksAtStart = desk.ticksDelivered;
  exchange.ReadMemoryBlock(16, 16, buffer.data());
  EXPECT_EQ(device.written, "HWSWGIG360R002\rR1050010\r");
  // The service code is followed by two ticks of drained input before "R002" goes out.
  ASSERT_EQ(lineTimes.size(), 2u);
  EXPECT_EQ(lineTicks[0] - ticksAtStart, 2);
  EXPECT_LE(lineTimes[0] - start, 200);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(buffer[i], memory[16 + i]) << "byte " << i;
  EXPECT_EQ(buffer[16], 0xEE) << "nothing beyond N is written";
  EXPECT_EQ(clock.pauses.back(), 5);
}

TEST_F(MemoryReadTest, FortyBytesTakeThreeCommandsAndUseHalfOfTheLastReply) {
  Open();
  const struct {
    uint8_t start;
    const char* commands;
  } cases[] = {
      {0x10, "HWSWGIG360R002\rR1050010\rR1050020\rR1050030\r"},
      {0xF8, "HWSWGIG360R002\rR10500F8\rR1050008\rR1050018\r"},  // addresses wrap within one byte
  };
  for (const auto& c : cases) {
    device.written.clear();
    std::array<uint8_t, 48> buffer{};
    buffer.fill(0xEE);
    exchange.ReadMemoryBlock(c.start, 40, buffer.data());
    EXPECT_EQ(device.written, c.commands);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(buffer[i], memory[(c.start + i) % 256]) << "byte " << i;
    for (int i = 40; i < 48; ++i) EXPECT_EQ(buffer[i], 0xEE) << "byte " << i;
  }
}

TEST_F(MemoryReadTest, AShortReplyGivesZeroForTheMissingBytes) {
  Open();
  replyDigits = 7;  // three whole byte pairs and half of the fourth
  std::array<uint8_t, 16> buffer{};
  buffer.fill(0xEE);
  exchange.ReadMemoryBlock(16, 16, buffer.data());
  EXPECT_EQ(buffer[0], memory[16]);
  EXPECT_EQ(buffer[2], memory[18]);
  EXPECT_EQ(buffer[3], memory[19] >> 4) << "a lone digit reads as one hex digit";
  for (int i = 4; i < 16; ++i) EXPECT_EQ(buffer[i], 0) << "byte " << i;
}

TEST_F(MemoryReadTest, ATimeOutLeavesTheRestOfTheBufferAndStillPauses) {
  Open();
  const struct {
    const char* silentOn;
    const char* written;
    int bytesFilled;
  } cases[] = {
      {"HWSWGIG360R002", "HWSWGIG360R002\r", 0},
      {"R1050020", "HWSWGIG360R002\rR1050010\rR1050020\r", 16},
  };
  for (const auto& c : cases) {
    device.written.clear();
    clock.pauses.clear();
    exchange.ExchangeTimedOut = false;  // a time-out left from the case before would stop the read
    auto answer = device.onLine;
    device.onLine = [&c, answer](const std::string& line) {
      if (line == c.silentOn) return std::vector<ScriptedReply>{};
      return answer(line);
    };
    std::array<uint8_t, 40> buffer{};
    buffer.fill(0xEE);
    exchange.ReadMemoryBlock(16, 40, buffer.data());
    EXPECT_TRUE(exchange.ExchangeTimedOut);
    EXPECT_EQ(device.written, c.written);
    for (int i = c.bytesFilled; i < 40; ++i) EXPECT_EQ(buffer[i], 0xEE) << "byte " << i;
    EXPECT_EQ(clock.pauses, std::vector<int64_t>{5});
    device.onLine = answer;
  }
}

TEST_F(MemoryReadTest, APendingTimeOutStopsBeforeAnyCommandWithALineEnd) {
  Open();
  exchange.ExchangeTimedOut = true;
  clock.pauses.clear();
  std::array<uint8_t, 16> buffer{};
  buffer.fill(0xEE);
  exchange.ReadMemoryBlock(16, 16, buffer.data());
  EXPECT_EQ(device.written, "HWSWGIG360");
  for (uint8_t b : buffer) EXPECT_EQ(b, 0xEE);
  EXPECT_EQ(clock.pauses, std::vector<int64_t>{5});
}

}  // namespace
}  // namespace zemat
