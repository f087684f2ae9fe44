#pragma once
#include <string>
#include <vector>

#include "link/exchange.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"

namespace zemat::testing {

// One instrument line: a scripted device behind a command exchange, in virtual time.
struct Rig {
  Rig() : device(clock), desk(clock), exchange(desk, ticks, clock, device.MakeTransport()) {
    desk.AttachTicks(&ticks);
    desk.AddDevice(&device);
    exchange.ExchangePort = 3;
  }
  void Open() {
    exchange.OpenExchangePort();
    exchange.ApplyExchangeSpeed();
  }
  // Answers every line with the given bytes after `delayMs`.
  void AnswerWith(std::string bytes, int64_t delayMs = 10) {
    device.onLine = [bytes, delayMs](const std::string&) { return std::vector<ScriptedReply>{{bytes, delayMs}}; };
  }

  VirtualClock clock;
  ScriptedDevice device;
  VirtualDesk desk;
  TickHub ticks;
  CommandExchange exchange;
};

}  // namespace zemat::testing
