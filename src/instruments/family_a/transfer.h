#pragma once
// The database read of family A: fuel names, then every database entry line by line.
#include "instruments/driver.h"
#include "instruments/transcript.h"

namespace zemat::family_a {

struct DatabaseRead {
  bool timedOut = false;    // a time-out was still pending when the read ended
  bool cancelled = false;   // the user pressed the popup's cancel button
  int entriesTotal = 0;     // what "R301" announced
  int entriesStarted = 0;   // entries whose first line came
  int entriesCut = 0;       // of those, entries whose later lines stopped coming
  bool endedEarly = false;  // an entry's first line did not come; the entries after it were not read
  bool countersDamaged = false;  // the "R301" reply was no counters reply: nothing was read
  // Every entry requested was read whole.
  bool Complete() const { return !cancelled && !endedEarly && entriesCut == 0; }
};

// Runs the command sequence on an open exchange (the caller opens the line and closes the port):
// service code, version, serial number, the fuel names, then the database entries, and the
// closing commands. Every exchange goes into `transcript`; progress goes to the popup.
DatabaseRead ReadDatabase(DriverContext& context, Transcript& transcript);

}  // namespace zemat::family_a
