#pragma once
// Faults a simulator can inject into its replies, chosen by command line or by a test.
//
// Form: KIND[=MS][@COMMAND][#N]
//   lose     the reply is never sent
//   late=MS  the reply is sent MS milliseconds late
//   garbage  a burst of junk bytes (NUL, LF, 0xFF, ';' ...) ended by CR replaces the reply
//   cut      only the first half of the reply is sent, without its CR; then silence
//   vanish   the port disappears: the pseudo-terminal is closed and its links removed
// @COMMAND picks the command line it hits (a line equal to COMMAND or ending with it, so that a
// service code glued in front does not hide it); without it every line counts. #N picks the Nth
// such line (default 1), #* every one.
#include <optional>
#include <string>

namespace zemat::sim {

struct Fault {
  enum class Kind { Lose, Late, Garbage, Cut, Vanish };
  Kind kind = Kind::Lose;
  int delayMs = 0;      // Late only
  std::string command;  // empty: any line
  int occurrence = 1;   // from 1; 0 = every matching line

  bool Matches(const std::string& line) const;
};

// Nothing when the text is not a valid fault (`error` then says why).
std::optional<Fault> ParseFault(const std::string& text, std::string* error = nullptr);

}  // namespace zemat::sim
