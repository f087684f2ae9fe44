#pragma once
// A readout is a value: what one "Execute Export" read from an instrument, decoded into the
// measurement grid, with the replies it was decoded from and how complete it is. What happens to
// it next (archive, warning, document) is the caller's choice.
#include <ctime>
#include <string>
#include <vector>

#include "config/settings.h"
#include "table/family.h"
#include "table/grid.h"

namespace zemat {

// Who was read. Counters the family does not have stay 0.
struct InstrumentIdentity {
  std::string unit;          // "QVR 310", "RZ470", "WL9100", ...
  std::string serialNumber;  // as the instrument sends it
  std::string version;
  int records = 0;     // stored measurement records (family A: database entries)
  int customers = 0;   // families B and C
  int extra = 0;       // families B and C: extra records
  int inspectors = 0;  // families B and C
  int capacity = 0;    // family A: capacity records
  int used = 0;        // family A: used data records
};

// One command and what came back, as received (Windows-1252, without the CR).
struct RawReply {
  std::string step;     // the part of the read it belongs to: "info", "check", "transfer", "read"
  std::string command;
  std::string reply;
  bool answered = false;  // the reply's CR came in time
  // False for the first of a command asked twice, whose answer may be a line left over from
  // before: only the second one counts.
  bool counts = true;
  bool operator==(const RawReply&) const = default;
};

struct UndecodableRecord {
  int index = 0;  // the record's number in the instrument, from 0
  std::string reason;
  bool operator==(const UndecodableRecord&) const = default;
};

struct Completeness {
  enum class State {
    Complete,     // every record announced was read
    Cancelled,    // the user stopped the read; `read` of `total` records are in the grid
    Interrupted,  // a lost reply ended part of the read; `read` of `total` were read whole
    Failed,       // a communication error ended the read; the user has been told
  };
  State state = State::Complete;
  int read = 0;
  int total = 0;
  std::vector<UndecodableRecord> undecodable;

  bool Complete() const { return state == State::Complete && undecodable.empty(); }
};

struct Readout {
  Family family = Family::A;
  InstrumentIdentity instrument;
  std::time_t readAt = 0;  // when the read ended (local time of the PC)
  Settings settings;       // the field selection and formats the grid was made with
  StringGrid grid;         // row 0 holds the headings
  std::vector<RawReply> replies;
  Completeness completeness;
};

}  // namespace zemat
