#pragma once
// The identity block of the older instrument generation: 16 bytes of memory from address 16 that
// carry the serial code and a check sum, and the "KR..." serial number built from the code.
#include <array>
#include <cstdint>
#include <string>

namespace zemat::family_a {

inline constexpr uint8_t kIdentityAddress = 16;
using IdentityBlock = std::array<uint8_t, 16>;

// 123 + the sum over bytes 0-13 of (byte + 3), modulo 65536.
uint16_t IdentityCheckSum(const IdentityBlock& block);
// Bytes 14-15 (least significant first) equal the check sum.
bool IdentityCheckSumValid(const IdentityBlock& block);
// Bytes 0-3 as a signed 32-bit integer, least significant byte first.
int32_t SerialCode(const IdentityBlock& block);
// "KR" + year letter + month letter + "-" + four digits: 1107050123 gives "KRYE-0123". A year or
// month outside its table gives "."; a negative code gives the digits "0000".
std::string SerialNumberFromCode(int32_t code);
// The serial number of a block: from its code when the check sum holds, else the empty text.
std::string SerialNumberFromIdentity(const IdentityBlock& block);

}  // namespace zemat::family_a
