#pragma once
// TFormKomm: the command exchange of family A (one command line out, one reply line back,
// 2 s limit) with its own TSerial, its 100 ms countdown and its communication log.
// (Skeleton: the family A work fills in the exchange operations.)
#include <memory>
#include <string>

#include "link/serial.h"

namespace zemat {

class Desk;
class LineLog;

class CommandExchange {
 public:
  CommandExchange(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport);
  ~CommandExchange();

  int32_t ExchangePort = 0;
  int32_t ExchangeBaud = 9600;
  TSerial& Port() { return port_; }

 private:
  Desk& desk_;
  TickHub& ticks_;
  TSerial port_;
  int tickId_ = 0;
};

}  // namespace zemat
