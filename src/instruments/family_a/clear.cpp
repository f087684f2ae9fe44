// "Clear Memory": erases the instrument's measurement database (the station has asked first).
#include "instruments/family_a/driver.h"
#include "instruments/family_a/operation_frame.h"
#include "link/exchange.h"

namespace zemat::family_a {

Outcome ClearMemory(DriverContext& c) {
  {
    Transcript t;
    OperationFrame frame(c);
    c.chooseExchangePort();
    OpenInstrumentLine(c, t);
    c.progress.SetActivity("Clear memory");
    // "W304" erases; the order R002, W304, W904 is what the instrument expects.
    if (SendServiceCode(c, t))
      for (const char* command : {"R002", "W304", "W904"})
        if (!Ask(c, t, command)) break;
  }
  if (c.exchange.ExchangeTimedOut) {
    c.messages.ShowError(CommunicationError(c.exchange));
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace zemat::family_a
