/*
 * Converts texts between the program's Windows-1252 bytes and the UTF-8 kept in the archive, and
 * maps families and completeness states to and from the words stored in their columns. The From
 * functions look each word up by calling the To functions on every enum value, so a value missing
 * from their loops can be written but not read back.
 */
#include "archive/archive_text.h"

#include "archive/archive_records.h"
#include "base/cp1252.h"

namespace zemat {

namespace {

// Bytes without a code point map to 0; byte 0 is excluded because its code point is 0 as well.
bool UndefinedInCp1252(unsigned char byte) { return Cp1252CodePoint(byte) == 0 && byte != 0; }

}  // namespace

std::string TextToStored(std::string_view text) { return Cp1252ToUtf8Lossless(text); }

std::string StoredToText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  size_t pos = 0;
  while (pos < stored.size()) {
    // A malformed sequence reads as U+FFFD, which the code page lacks.
    const char32_t cp = NextUtf8(stored, pos).value_or(0xFFFD);
    // An undefined byte was stored as the control character of the same number, so it goes back as
    // that byte; U+0081 becomes 0x81.
    if (cp < 0x100 && UndefinedInCp1252(static_cast<unsigned char>(cp))) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    const int byte = Cp1252ByteOf(cp);
    // A code point with no byte, such as the U+FFFD of a malformed sequence, becomes '?'.
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string FamilyWord(Family family) {
  switch (family) {
    case Family::A: return "a";
    case Family::B: return "b";
    case Family::C: return "c";
  }
  return "a";
}

std::optional<Family> FamilyFromWord(std::string_view word) {
  for (Family family : {Family::A, Family::B, Family::C})
    if (FamilyWord(family) == word) return family;
  return std::nullopt;
}

std::string StateName(Completeness::State state) {
  using State = Completeness::State;
  switch (state) {
    case State::Complete: return "complete";
    case State::Cancelled: return "cancelled";
    case State::Interrupted: return "interrupted";
    case State::Failed: return "failed";
  }
  return "failed";
}

std::optional<Completeness::State> StateFromName(std::string_view name) {
  using State = Completeness::State;
  for (State state : {State::Complete, State::Cancelled, State::Interrupted, State::Failed})
    if (StateName(state) == name) return state;
  return std::nullopt;
}

std::string StateWord(const ArchiveEntry& entry) {
  if (entry.state == Completeness::State::Cancelled) return "cancelled";
  // A complete read with any undecodable record counts as incomplete, as do interrupted and failed
  // reads.
  if (entry.state == Completeness::State::Complete && entry.undecodable == 0) return "complete";
  return "incomplete";
}

}  // namespace zemat
