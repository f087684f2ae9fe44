#pragma once
// How an instrument operation ended. The command line chooses its exit status by it; the window
// ignores it (the operation has already told the user).

namespace zemat {

enum class Outcome {
  Done,        // ran to its end
  Failed,      // a communication or instrument error was reported
  Incomplete,  // data were handed off, but the read ended early (the user was told how much)
  Declined,    // the user answered "No" to a confirmation
};

}  // namespace zemat
