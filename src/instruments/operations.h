#pragma once
// The instrument operations behind the family pages' buttons. Both front ends call these.
// Each returns how it ended, so the command line can choose its exit status; the window
// ignores the result (the operation has already told the user through the Desk).

namespace zemat {

class Station;

enum class Family { A, B, C };

enum class Outcome {
  Done,        // ran to its end
  Failed,      // a communication or instrument error was reported
  Incomplete,  // data were handed off, but the read ended early (the user was told how much)
  Declined,    // the user answered "No" to a confirmation
};

Outcome StartInfo(Station& station, Family family);
Outcome ExecuteExport(Station& station, Family family);
Outcome ClearMemory(Station& station, Family family);

}  // namespace zemat
