/*
 * Checks how a serial text is built from an instrument's serial code and read out of a 16-byte
 * identity block. SerialNumberFromCode puts "KR", a year letter and a month letter taken from the
 * code's digits, then "-" and the last four digits, writing "." for a year or month out of range.
 * The block holds the code least significant byte first in bytes 0..3 and a checksum over bytes
 * 0..13 in bytes 14 and 15. SerialNumberFromIdentity gives "" unless that checksum matches.
 */
#include "instruments/family_a/serial_code.h"

#include <gtest/gtest.h>

namespace zemat::family_a {
namespace {

TEST(SerialNumberFromCode, BuildsKrYearMonthAndFourDigits) {
  const struct {
    int32_t code;
    const char* serial;
  } cases[] = {
      {1107050123, "KRYE-0123"},
      {1125050123, "KR.E-0123"},   // year value 25 is beyond the year letters
      {1100010000, "KRPA-0000"},   // year 0, month 1
      {1120129999, "KRNN-9999"},   // year 20, month 12
      {1107000123, "KRY.-0123"},   // month 0
      {1107130123, "KRY.-0123"},   // month 13
      {-1107050123, "KRB.-0000"},  // the sign shifts the digits; a negative remainder gives 0000
      {5, "KRP.-0005"},            // too short for year and month digits
      {INT32_MIN, "KRF.-0000"},
  };
  // In 1107050123 the third and fourth digits (07) choose the year, the fifth and sixth (05) the
  // month, and the last four give 0123.
  for (const auto& c : cases) EXPECT_EQ(SerialNumberFromCode(c.code), c.serial) << c.code;
}

IdentityBlock BlockWithCode(int32_t code) {
  IdentityBlock block{};
  // The code goes through uint32_t so the shifts work on its bit pattern, which keeps negative
  // codes such as -2 well defined.
  const auto raw = static_cast<uint32_t>(code);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(raw >> (8 * i));
  // Bytes 4..13 get distinct values, so a checksum that skipped any of them would not match.
  for (int i = 4; i < 14; ++i) block[i] = static_cast<uint8_t>(0xF0 + i);
  // The checksum is taken only after bytes 0..13 are final, since those are exactly the bytes it
  // covers.
  const uint16_t sum = IdentityCheckSum(block);
  block[14] = static_cast<uint8_t>(sum & 0xFF);
  block[15] = static_cast<uint8_t>(sum >> 8);
  return block;
}

TEST(IdentityBlock, CheckSumIs165PlusTheByteSumOfTheFirstFourteenBytes) {
  IdentityBlock block{};
  EXPECT_EQ(IdentityCheckSum(block), 165);
  block.fill(0xFF);
  // 165 + 14 * 255 = 3735, well inside 16 bits, so the modulo leaves it unchanged here.
  EXPECT_EQ(IdentityCheckSum(block), (165 + 14 * 255) % 65536);
  block[14] = block[15] = 0;  // bytes 14-15 are not part of the sum
  EXPECT_EQ(IdentityCheckSum(block), (165 + 14 * 255) % 65536);
}

TEST(IdentityBlock, TheSerialCodeIsReadLeastSignificantByteFirst) {
  EXPECT_EQ(SerialCode(BlockWithCode(1107050123)), 1107050123);
  // -2 sets all four high bytes to 0xFF, which checks the sign survives reassembly.
  EXPECT_EQ(SerialCode(BlockWithCode(-2)), -2);
}

TEST(IdentityBlock, ASerialNumberOnlyFromABlockWithAValidCheckSum) {
  IdentityBlock block = BlockWithCode(1107050123);
  EXPECT_EQ(SerialNumberFromIdentity(block), "KRYE-0123");
  // Bytes 0 and 7 lie inside the summed range, 13 is its last byte, and 14 and 15 hold the stored
  // sum; a change to any of them must reject the block.
  for (int byte : {0, 7, 13, 14, 15}) {
    IdentityBlock broken = block;
    broken[byte] ^= 0x01;
    EXPECT_EQ(SerialNumberFromIdentity(broken), "") << "byte " << byte << " changed";
  }
  // An all-zero block stores a checksum of 0 while the sum over it is 165, so it is rejected.
  EXPECT_EQ(SerialNumberFromIdentity(IdentityBlock{}), "") << "an unread block";
}

}  // namespace
}  // namespace zemat::family_a
