// "Start Info": the instrument's identity and memory counters into the six labels of the page.
#include "instruments/family_a/family_a.h"
#include "instruments/family_a/operation_frame.h"
#include "instruments/family_a/serial_code.h"
#include "link/text_helpers.h"
#include "shell/station.h"

namespace zemat::family_a {

namespace {

// The info sequence up to its last command; false when a time-out stopped it.
bool RunInfoSequence(Station& station) {
  auto& exchange = station.exchange;
  auto& desk = station.desk;
  OpenInstrumentLine(station);
  desk.SetActivity("Get information");
  if (!SendServiceCode(station)) return false;

  exchange.Exchange("R001");
  if (exchange.ExchangeTimedOut) return false;
  desk.SetLabel(Page::FamilyA, ValueLabel::Unit, exchange.ExchangeReply);

  exchange.Exchange("R002");
  if (exchange.ExchangeTimedOut) return false;
  const std::string version = exchange.ExchangeReply;

  std::string serial;
  if (station.settings.Vers23Protocol) {
    exchange.Exchange("R004");
    if (exchange.ExchangeTimedOut) return false;
    serial = exchange.ExchangeReply;  // only shown; the export reads it again
  } else {
    // A fresh buffer for every run: after a broken read the check sum fails and the serial number
    // stays empty, instead of showing the number of an instrument read earlier.
    IdentityBlock block{};
    exchange.ReadMemoryBlock(kIdentityAddress, static_cast<int>(block.size()), block.data());
    serial = SerialNumberFromIdentity(block);
    if (!serial.empty()) station.instrument.SerialText = serial;
  }

  exchange.Exchange("R301");
  if (exchange.ExchangeTimedOut) return false;

  desk.SetLabel(Page::FamilyA, ValueLabel::SerialNo, serial);
  desk.SetLabel(Page::FamilyA, ValueLabel::Version, version);
  const std::string& counts = exchange.ExchangeReply;
  int pos = 1;
  desk.SetLabel(Page::FamilyA, ValueLabel::Capacity, PadTo3(NextField(counts, pos)));
  desk.SetLabel(Page::FamilyA, ValueLabel::Used, PadTo3(NextField(counts, pos)));
  NextField(counts, pos);  // database entries: the export's business
  desk.SetLabel(Page::FamilyA, ValueLabel::Measurements, PadTo3(NextField(counts, pos)));
  return true;
}

}  // namespace

Outcome StartInfo(Station& station) {
  {
    OperationFrame frame(station);
    station.ChooseExchangePort();
    RunInfoSequence(station);
  }
  if (station.exchange.ExchangeTimedOut) {
    station.desk.ShowError(kCommunicationError);
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace zemat::family_a
