// "Clear Memory": erases the instrument's measurement database after a confirmation.
#include "instruments/family_a/family_a.h"
#include "instruments/family_a/operation_frame.h"
#include "shell/station.h"

namespace zemat::family_a {

Outcome ClearMemory(Station& station) {
  if (!station.desk.AskYesNo("Clear data memory in Instrument?")) return Outcome::Declined;
  {
    OperationFrame frame(station);
    station.ChooseExchangePort();
    OpenInstrumentLine(station);
    station.desk.SetActivity("Clear memory");
    auto& exchange = station.exchange;
    // "W304" erases; the order R002, W304, W904 is what the instrument expects.
    if (SendServiceCode(station))
      for (const char* command : {"R002", "W304", "W904"}) {
        exchange.Exchange(command);
        if (exchange.ExchangeTimedOut) break;
      }
  }
  if (station.exchange.ExchangeTimedOut) {
    station.desk.ShowError(kCommunicationError);
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace zemat::family_a
