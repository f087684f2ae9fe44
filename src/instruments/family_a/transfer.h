#pragma once
// The database read of family A: fuel names, then every database entry line by line.
#include <string>
#include <vector>

namespace zemat {
class Station;
}

namespace zemat::family_a {

struct DatabaseRead {
  bool timedOut = false;    // a time-out was still pending when the read ended
  bool cancelled = false;   // the user pressed the popup's cancel button
  int entriesTotal = 0;     // what "R301" announced
  int entriesStarted = 0;   // entries whose first line came
  int entriesCut = 0;       // of those, entries whose later lines stopped coming
  bool endedEarly = false;  // an entry's first line did not come; the entries after it were not read
  // Every entry requested was read whole.
  bool Complete() const { return !cancelled && !endedEarly && entriesCut == 0; }
};

// Runs the command sequence on an open exchange (the caller opens the line and closes the port):
// service code, serial number into SerialText, the fuel names, then the database entries into
// `rawLines` (emptied first), and the closing commands. Progress goes to the popup.
DatabaseRead ReadDatabase(Station& station, std::vector<std::string>& rawLines);

}  // namespace zemat::family_a
