#pragma once
// The fault table the fault matrix and the soak run share: for each family, what its operations
// are known by, and the commands that matter in info, export and clear.
#include <chrono>
#include <string>
#include <vector>

namespace zemat::integration {

enum class Op { Info, Export, Clear };
enum class Hit { Lose, LateWithin, LatePast, Garbage, Cut, Vanish };
inline constexpr Hit kHits[] = {Hit::Lose, Hit::LateWithin, Hit::LatePast, Hit::Garbage, Hit::Cut, Hit::Vanish};

// A fault that leaves the command without its answer.
inline bool Unanswered(Hit hit) { return hit != Hit::LateWithin && hit != Hit::Garbage; }

// What a family's operations are known by.
struct FamilyFacts {
  char letter;
  std::chrono::milliseconds replyTimeOut;
  // The messages that report a failed operation; one of them stands on stderr whenever the
  // status is 1.
  std::vector<std::string> failureMessages;
  // The commands of "Clear Memory" from the one before the first erase, in the order sent.
  std::vector<std::string> clearSequence;
  std::vector<std::string> eraseCommands;
};

// What the command line says of a read it exports only in part (and exits 1).
inline const std::vector<std::string> kIncompleteReadMessages = {"Read stopped by an error after", "Read cancelled",
                                                                 "could not be decoded"};

inline const FamilyFacts kFamilies[] = {
    {'a',
     std::chrono::milliseconds(2000),
     {"Error QVR 310 communication", "Read stopped by an error after", "could not be decoded"},
     {"R002", "W304", "W904"},
     {"W304"}},
    {'b',
     std::chrono::milliseconds(5000),
     {"Communication error", "Instrument not found", "Read stopped by an error after", "could not be decoded"},
     {"V426671932083", "I798898563904"},
     {"V426671932083", "I798898563904"}},
    {'c',
     std::chrono::milliseconds(5000),
     {"Communication error", "Instrument not found", "Read stopped by an error after", "could not be decoded"},
     {"V426671932083", "I798898563904"},
     {"V426671932083", "I798898563904"}},
};

inline const FamilyFacts& Facts(char family) {
  for (const FamilyFacts& f : kFamilies)
    if (f.letter == family) return f;
  return kFamilies[0];
}

// The one table: the commands that matter, as a fault picks them (COMMAND[#N]: the Nth line that
// ends with COMMAND; a command asked twice counts on its second answer).
struct Target {
  char family;
  Op op;
  const char* command;
};
inline const Target kTargets[] = {
    // Family A: service code, name, identity block, counters; serial number, fuel table, entries
    // (an entry's first line and a later one) and the closing command; the erase and its frame.
    {'a', Op::Info, "HWSWGIG360"},
    {'a', Op::Info, "R001"},
    {'a', Op::Info, "R1050010"},
    {'a', Op::Info, "R301"},
    {'a', Op::Export, "R004"},
    {'a', Op::Export, "R402"},
    {'a', Op::Export, "R40103"},
    {'a', Op::Export, "R301"},
    {'a', Op::Export, "R302001"},
    {'a', Op::Export, "R303#5"},
    {'a', Op::Export, "W307"},
    {'a', Op::Clear, "R002#3"},  // after the info's R002 and the identity block's "HWSWGIG360R002"
    {'a', Op::Clear, "W304"},
    {'a', Op::Clear, "W904"},
    // Family B: identity and counters; the check's record, a fuel name, the transfer's counters,
    // a record and a test series' follow-up block (each on the answer that counts); both erases.
    {'b', Op::Info, "R004"},
    {'b', Op::Info, "R301"},
    {'b', Op::Export, "R30200001"},
    {'b', Op::Export, "R40102"},
    {'b', Op::Export, "R301#4"},
    {'b', Op::Export, "R30200001#3"},
    {'b', Op::Export, "R305    1#2"},
    {'b', Op::Clear, "V426671932083"},
    {'b', Op::Clear, "I798898563904"},
    // Family C: identity and model; language, a customer part, counters, a record and a test
    // series' block; both erases.
    {'c', Op::Info, "R004"},
    {'c', Op::Info, "R005"},
    {'c', Op::Export, "R1400"},
    {'c', Op::Export, "R30320001#2"},
    {'c', Op::Export, "R301#3"},
    {'c', Op::Export, "R30200001#2"},
    {'c', Op::Export, "R305    1"},
    {'c', Op::Clear, "V426671932083"},
    {'c', Op::Clear, "I798898563904"},
};

// The fault as zemat-sim takes it: late within the time-out is 300 ms, late past it 600 ms past.
inline std::string FaultText(const Target& target, Hit hit) {
  const FamilyFacts& facts = Facts(target.family);
  const std::string at = std::string("@") + target.command;
  switch (hit) {
    case Hit::Lose: return "lose" + at;
    case Hit::LateWithin: return "late=300" + at;
    case Hit::LatePast: return "late=" + std::to_string(facts.replyTimeOut.count() + 600) + at;
    case Hit::Garbage: return "garbage" + at;
    case Hit::Cut: return "cut" + at;
    case Hit::Vanish: return "vanish" + at;
  }
  return {};
}

}  // namespace zemat::integration
