/*
 * Simulates the instrument's side of the serial dialogue: each received line becomes one reply, or
 * silence when the optional is empty. The constructor fills a 256-byte memory whose identity block
 * carries the serial code, which SerialNumber also turns into text. R302 selects a database entry
 * and R303 then steps through its lines; both share entry_ and nextLine_, so an export must send
 * R302 before its R303 reads. W304 empties the database, and R301 reports counts over whatever the
 * database currently holds.
 */
#include "sim/family_a_model.h"

#include <cstdio>

namespace zemat::sim::family_a {

namespace {
constexpr const char* kOlderServiceCode = "HWSWGIG360";
constexpr const char* kNewerServiceCode = "XAPESMY598";
constexpr int kIdentityAddress = 16;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The number after a command prefix, or -1 when it is not all digits.
long long Number(const std::string& digits) {
  // The nine-digit limit keeps any accepted value below one billion.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(digits);
}

std::string Hex2(unsigned v) {
  static const char* kDigits = "0123456789ABCDEF";
  // Two uppercase hex digits of the low byte, high nibble first: 0x5A gives "5A".
  return {kDigits[(v >> 4) & 15], kDigits[v & 15]};
}
}  // namespace

QvrModel::QvrModel(QvrSetup setup) : setup_(std::move(setup)) {
  // Identity block: serial code (LSB first), ten bytes of calibration data, check sum.
  const auto code = static_cast<uint32_t>(setup_.serialCode);
  uint8_t* block = memory_.data() + kIdentityAddress;
  // The serial code goes into bytes 0 to 3, least significant byte first.
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(code >> (8 * i));
  for (int i = 4; i < 14; ++i) block[i] = static_cast<uint8_t>(0x30 + 7 * i);
  // The check sum is 123 plus, for each of the first 14 bytes, that byte plus 3; it is stored low
  // byte first in bytes 14 and 15.
  unsigned sum = 123;
  for (int i = 0; i < 14; ++i) sum += block[i] + 3u;
  block[14] = static_cast<uint8_t>(sum & 0xFF);
  block[15] = static_cast<uint8_t>((sum >> 8) & 0xFF);
  // The rest of the memory: something that is not the identity block.
  for (size_t a = 0; a < memory_.size(); ++a)
    if (a < kIdentityAddress || a >= kIdentityAddress + 16) memory_[a] = static_cast<uint8_t>(a ^ 0x5A);
}

std::string QvrModel::SerialNumber() const {
  static const std::string kYears = "PRSTUWXYZABCDEFHJKLMN";
  static const std::string kMonths = "ABCDEFHJKLMN";
  const std::string d = std::to_string(setup_.serialCode);
  // With the default 1107050123, part(2) is 7 and part(4) is 5, giving 'Y' and 'E'; the last four
  // digits give "0123", so "KRYE-0123". A year of 21 or more, or a month outside 1 to 12, shows
  // '.'.
  auto part = [&](size_t at) { return d.size() >= at + 2 ? std::stoi(d.substr(at, 2)) : -1; };
  const int year = part(2);
  const int month = part(4);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", setup_.serialCode < 0 ? 0 : setup_.serialCode % 10000);
  std::string serial = "KR";
  serial += year >= 0 && year < 21 ? kYears[year] : '.';
  serial += month >= 1 && month <= 12 ? kMonths[month - 1] : '.';
  return serial + "-" + digits;
}

std::optional<std::string> QvrModel::Answer(const std::string& line) {
  // A service code sent without CR arrives glued to the front of the next command.
  if (line.size() > 10 && StartsWith(line, kOlderServiceCode)) return Command(line.substr(10));
  return Command(line);
}

std::optional<std::string> QvrModel::Command(const std::string& c) {
  // With Generation::Any both flags are true; Older clears newer and Newer clears older, and a
  // cleared flag leaves the matching command unanswered.
  const bool older = setup_.generation != Generation::Newer;
  const bool newer = setup_.generation != Generation::Older;
  // An empty line gets an empty reply rather than "?".
  if (c.empty()) return std::string();
  if (c == kOlderServiceCode) return older ? std::optional<std::string>("OK") : std::nullopt;
  if (c == kNewerServiceCode) return newer ? std::optional<std::string>("OK") : std::nullopt;
  if (c == "R001") return setup_.name;
  if (c == "R002") return setup_.version;
  if (c == "R004") return newer ? std::optional<std::string>(SerialNumber()) : std::nullopt;
  if (c == "R301") return Counters();
  if (c == "R402") return std::to_string(setup_.fuels.size());
  // Exactly two hex characters after "R10500" give the address of a 16-byte read; characters
  // std::stoi cannot parse give "?".
  if (StartsWith(c, "R10500") && c.size() == 8) {
    try {
      return MemoryHex(std::stoi(c.substr(6), nullptr, 16));
    } catch (...) {
      return "?";
    }
  }
  if (StartsWith(c, "R401")) {
    const long long n = Number(c.substr(4));
    const bool known = n >= 1 && n <= static_cast<long long>(setup_.fuels.size());
    // The index is echoed as sent; one outside the table or not numeric gives an empty name, so
    // "R4019" with eight fuels answers "9;0;".
    return c.substr(4) + ";0;" + (known ? setup_.fuels[static_cast<size_t>(n - 1)] : std::string());
  }
  if (StartsWith(c, "R302")) {
    const long long n = Number(c.substr(4));
    // An unknown index moves entry_ past the end, so the R303 reads that follow also answer "X".
    if (n < 0 || n >= static_cast<long long>(setup_.database.size())) {
      entry_ = setup_.database.size();
      return "X";
    }
    entry_ = static_cast<size_t>(n);
    nextLine_ = 1;
    return setup_.database[entry_].front();
  }
  if (c == "R303") {
    // Once the entry's own "X" has gone out, further R303 requests keep answering "X".
    if (entry_ >= setup_.database.size() || nextLine_ >= setup_.database[entry_].size()) return "X";
    return setup_.database[entry_][nextLine_++];
  }
  if (c == "W304") {
    setup_.database.clear();
    // nextLine_ stays as it is; with no entries, R303 answers "X" before it is used.
    entry_ = 0;
    return "OK";
  }
  if (c == "W307" || c == "W904") return "OK";
  return "?";
}

std::string QvrModel::MemoryHex(int address) const {
  std::string hex;
  // Reads wrap at 256: address 0xF8 returns bytes 0xF8 to 0xFF, then 0x00 to 0x07.
  for (int k = 0; k < 16; ++k) hex += Hex2(memory_[static_cast<size_t>((address + k) % 256)]);
  return hex;
}

std::string QvrModel::Counters() const {
  int lines = 0;
  int measurements = 0;
  for (const auto& entry : setup_.database)
    for (const auto& line : entry) {
      if (StartsWith(line, "X")) continue;
      ++lines;
      if (StartsWith(line, "2;") || StartsWith(line, "21;") || StartsWith(line, "22;") || StartsWith(line, "23;"))
        ++measurements;
    }
  // For the default database this gives "250;12;4;7": twelve lines other than end lines in four
  // entries, seven of them measurement lines; the type 12 draft line does not match "2;".
  return std::to_string(setup_.capacity) + ";" + std::to_string(lines) + ";" + std::to_string(setup_.database.size()) +
         ";" + std::to_string(measurements);
}

}  // namespace zemat::sim::family_a
