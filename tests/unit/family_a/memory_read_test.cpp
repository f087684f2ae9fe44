// Reading the instrument's memory, which the older generation needs for its serial code.
#include "instruments/family_a/memory_read.h"

#include <gtest/gtest.h>

#include <array>

#include "support/exchange_rig.h"

namespace zemat::family_a {
namespace {

using testing::Rig;
using testing::ScriptedReply;

// Stands in for the instrument. A line starting with "R10500" is answered with 16 memory bytes as
// uppercase hex, read from the address given by the hex digits after that prefix and wrapping from
// 0xFF to 0x00, then cut to replyDigits digits. Any other line gets "V1.0". Each arrival also
// records the virtual time and the ticks delivered so far.
class MemoryReadTest : public ::testing::Test, protected Rig {
 protected:
  MemoryReadTest() {
    // Byte i holds (i*7+3) mod 256 once cast, so neighbouring addresses differ and a shifted or
    // wrapped read shows up; e.g. address 16 holds 115 and 0xF8 holds 0xCB.
    for (int i = 0; i < 256; ++i) memory[i] = static_cast<uint8_t>(i * 7 + 3);
    device.onLine = [this](const std::string& line) {
      lineTimes.push_back(clock.NowMs());
      lineTicks.push_back(desk.ticksDelivered);
      if (line.rfind("R10500", 0) == 0) {
        // "R1050010" leaves "0010", which reads as hex 16.
        const int address = std::stoi(line.substr(6), nullptr, 16);
        std::string hex;
        for (int k = 0; k < 16; ++k) hex += ByteHex(memory[(address + k) % 256]);
        // With replyDigits at 32 the reply carries all 16 bytes; a smaller value models a reply
        // cut short on the line.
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
  // 0xEE marks bytes the read must not touch; the 17th byte shows that exactly N bytes are
  // written.
  buffer.fill(0xEE);
  const int64_t start = clock.NowMs();
  const int ticksAtStart = desk.ticksDelivered;
  // The service code has no CR of its own, so it reaches the device as one line together with
  // "R002".
  ReadMemoryBlock(exchange, 16, 16, buffer.data());
  EXPECT_EQ(device.written, "HWSWGIG360R002\rR1050010\r");
  // The service code is followed by two ticks of drained input before "R002" goes out.
  ASSERT_EQ(lineTimes.size(), 2u);
  // Two ticks of input are drained between the start and the first line going out.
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
    // Clearing per case shows that each ReadMemoryBlock call sends the service code and "R002"
    // again, not just the first.
    device.written.clear();
    std::array<uint8_t, 48> buffer{};
    buffer.fill(0xEE);
    // 40 bytes need 16 + 16 + 8, so the third reply is only half used; 0xF8 + 16 wraps to 0x08.
    ReadMemoryBlock(exchange, c.start, 40, buffer.data());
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
  ReadMemoryBlock(exchange, 16, 16, buffer.data());
  EXPECT_EQ(buffer[0], memory[16]);
  EXPECT_EQ(buffer[2], memory[18]);
  EXPECT_EQ(buffer[3], memory[19] >> 4) << "a lone digit reads as one hex digit";
  // Byte positions the reply gives no digits for come out as 0 rather than keeping 0xEE.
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
    // The wrapper holds the fixture's answer by value and goes silent only on the chosen line; c
    // is captured by reference, which holds for this iteration.
    device.onLine = [&c, answer](const std::string& line) {
      if (line == c.silentOn) return std::vector<ScriptedReply>{};
      return answer(line);
    };
    std::array<uint8_t, 40> buffer{};
    buffer.fill(0xEE);
    ReadMemoryBlock(exchange, 16, 40, buffer.data());
    EXPECT_TRUE(exchange.ExchangeTimedOut);
    EXPECT_EQ(device.written, c.written);
    // In the second case the first command's 16 bytes are filled; the time-out on "R1050020" stops
    // the read, so "R1050030" never goes out.
    for (int i = c.bytesFilled; i < 40; ++i) EXPECT_EQ(buffer[i], 0xEE) << "byte " << i;
    // Exactly one pause of 5 is taken, even when the read stops early.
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
  ReadMemoryBlock(exchange, 16, 16, buffer.data());
  // The code goes out without a CR, so the device never receives a line and nothing is answered.
  EXPECT_EQ(device.written, "HWSWGIG360");
  for (uint8_t b : buffer) EXPECT_EQ(b, 0xEE);
  EXPECT_EQ(clock.pauses, std::vector<int64_t>{5});
}

}  // namespace
}  // namespace zemat::family_a
