#pragma once
// A simulated instrument: what it answers to each command line. The pseudo-terminal runner
// (pty_runner) frames lines at CR, paces the bytes at the line speed and injects faults; a model
// only knows its protocol and its memory.
#include <optional>
#include <string>
#include <vector>

namespace zemat::sim {

class InstrumentModel {
 public:
  virtual ~InstrumentModel() = default;
  // One command line as received, without its CR (family A may see a service code glued in front
  // of a command when the program sent it without CR). Returns the reply line without CR, or
  // nothing when the instrument stays silent.
  virtual std::optional<std::string> Answer(const std::string& line) = 0;
  // Line speed the instrument uses now, in bit/s (family B Plus changes it after "W9521").
  virtual int LineSpeed() const = 0;
  // Called when the program closes the port (a Plus instrument falls back to 9600 bit/s).
  virtual void PortClosed() {}
};

}  // namespace zemat::sim
