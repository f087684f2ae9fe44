#pragma once
// The direct instrument session of families B and C: finds the instrument's USB cable, opens it
// at the family's line speed and exchanges command lines (5 s limit, idle auto-close).
// (Skeleton: the family B work fills in the session operations.)
#include <memory>
#include <string>

#include "link/serial.h"

namespace zemat {

class Desk;

class DirectSession {
 public:
  DirectSession(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport);
  ~DirectSession();

  TSerial& Port() { return port_; }

 private:
  Desk& desk_;
  TickHub& ticks_;
  TSerial port_;
};

}  // namespace zemat
