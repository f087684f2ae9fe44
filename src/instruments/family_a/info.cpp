// "Start Info": the instrument's identity and memory counters into the six labels of the page.
#include "base/text_helpers.h"
#include "instruments/family_a/driver.h"
#include "instruments/family_a/memory_read.h"
#include "instruments/family_a/operation_frame.h"
#include "instruments/family_a/serial_code.h"
#include "link/exchange.h"

namespace zemat::family_a {

namespace {

// The info sequence up to its last command; false when a reply did not come in time: one that
// stopped it, or one of the identity block, after which the sequence goes on.
bool RunInfoSequence(DriverContext& c, InstrumentIdentity& shown) {
  Transcript t;
  CommandExchange& exchange = c.exchange;
  const std::string& reply = exchange.ExchangeReply;
  auto label = [&c](ValueLabel which, const std::string& text) { c.board.SetLabel(Family::A, which, text); };
  OpenInstrumentLine(c, t);
  c.progress.SetActivity("Get information");
  if (!SendServiceCode(c, t)) return false;

  if (!Ask(c, t, "R001")) return false;
  shown.unit = reply;
  label(ValueLabel::Unit, shown.unit);

  if (!Ask(c, t, "R002")) return false;
  shown.version = reply;

  bool identityRead = true;
  if (c.settings.Vers23Protocol) {
    if (!Ask(c, t, "R004")) return false;
    shown.serialNumber = reply;
  } else {
    // A fresh buffer for every run: after a broken read the check sum fails and the serial number
    // stays empty, instead of showing the number of an instrument read earlier.
    IdentityBlock block{};
    ReadMemoryBlock(exchange, kIdentityAddress, static_cast<int>(block.size()), block.data());
    shown.serialNumber = SerialNumberFromIdentity(block);
    // The counters are still read and shown; the empty serial number must not pass for an answer.
    identityRead = !exchange.ExchangeTimedOut;
  }

  if (!Ask(c, t, "R301")) return false;
  label(ValueLabel::SerialNo, shown.serialNumber);
  label(ValueLabel::Version, shown.version);
  int pos = 1;
  const std::string capacity = NextField(reply, pos);
  const std::string used = NextField(reply, pos);
  NextField(reply, pos);  // database entries: the export's business
  const std::string measurements = NextField(reply, pos);
  shown.records = StrToIntLoose(measurements);
  shown.capacity = StrToIntLoose(capacity);
  shown.used = StrToIntLoose(used);
  label(ValueLabel::Capacity, PadTo3(capacity));
  label(ValueLabel::Used, PadTo3(used));
  label(ValueLabel::Measurements, PadTo3(measurements));
  return identityRead;
}

}  // namespace

Outcome ShowInfo(DriverContext& c, InstrumentIdentity& shown) {
  shown = {};
  bool answered = false;
  {
    OperationFrame frame(c);
    c.chooseExchangePort();
    answered = RunInfoSequence(c, shown);
  }
  if (!answered) {
    c.messages.ShowError(CommunicationError(c.exchange));
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace zemat::family_a
