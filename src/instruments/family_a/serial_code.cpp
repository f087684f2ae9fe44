/*
 * Turns the 16-byte identity block into a serial number. A check sum over bytes 0 to 13 must match
 * bytes 14 and 15, read low byte first. Bytes 0 to 3, low byte first, form a code whose decimal
 * digits pick the year and month letters and give four digits. A block whose check sum fails gives
 * an empty serial number.
 */
#include "instruments/family_a/serial_code.h"

#include <string_view>

#include "base/text_helpers.h"

namespace zemat::family_a {

namespace {
// The instrument skips G and I in its month letters and several letters in its year letters.
constexpr std::string_view kYearLetters = "PRSTUWXYZABCDEFHJKLMN";  // from 0
constexpr std::string_view kMonthLetters = "ABCDEFHJKLMN";          // from 1

char Letter(std::string_view letters, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(letters.size()) ? letters[static_cast<size_t>(index)] : '.';
}
}  // namespace

uint16_t IdentityCheckSum(const IdentityBlock& block) {
  uint32_t sum = 123;
  for (int i = 0; i < 14; ++i) sum += block[i] + 3u;
  return static_cast<uint16_t>(sum & 0xFFFF);
}

bool IdentityCheckSumValid(const IdentityBlock& block) {
  return IdentityCheckSum(block) == static_cast<uint16_t>(block[14] | (block[15] << 8));
}

int32_t SerialCode(const IdentityBlock& block) {
  const uint32_t raw = block[0] | (block[1] << 8) | (block[2] << 16) | (static_cast<uint32_t>(block[3]) << 24);
  return static_cast<int32_t>(raw);
}

std::string SerialNumberFromCode(int32_t code) {
  const std::string decimal = std::to_string(code);
  // For code 2108150042, digits 3-4 "08" pick year letter 8 and digits 5-6 "15" give month index
  // 14, past the letters, so '.'; the last four digits are 0042.
  const char year = Letter(kYearLetters, StrToIntLoose(Mid(decimal, 3, 2)));
  const char month = Letter(kMonthLetters, StrToIntLoose(Mid(decimal, 5, 2)) - 1);
  const int64_t digits = ClampInt(code % 10000, 0, 9999);
  return std::string("KR") + year + month + "-" + IntToStrZero(digits, 4);
}

std::string SerialNumberFromIdentity(const IdentityBlock& block) {
  return IdentityCheckSumValid(block) ? SerialNumberFromCode(SerialCode(block)) : std::string();
}

}  // namespace zemat::family_a
