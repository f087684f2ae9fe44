/*
 * Implements the frame and the opening steps shared by family A operations. An OperationFrame
 * wraps the talk with the port and restores the display when it goes out of scope. Ask runs one
 * exchange and records it in the transcript, and OpenInstrumentLine and SendServiceCode are built
 * on Ask. CommunicationError reads the exchange's last command and failure after the frame has
 * closed the port.
 */
#include "instruments/family_a/operation_frame.h"

#include "instruments/family_a/service_code.h"
#include "link/exchange.h"

namespace zemat::family_a {

OperationFrame::OperationFrame(DriverContext& context) : context_(context), busy_(context.progress) {}

OperationFrame::~OperationFrame() {
  context_.exchange.Close();
  if (popupShown_) context_.progress.HidePopup();
  context_.progress.SetActivity("-");
}

void OperationFrame::ShowPopup(const std::string& title, bool withCancel) {
  context_.progress.ShowPopup(title, withCancel);
  popupShown_ = true;
}

bool Ask(DriverContext& context, Transcript& transcript, const std::string& command) {
  CommandExchange& exchange = context.exchange;
  exchange.Exchange(command);
  transcript.Add(command, exchange.ExchangeReply, !exchange.ExchangeTimedOut);
  return !exchange.ExchangeTimedOut;
}

void OpenInstrumentLine(DriverContext& context, Transcript& transcript) {
  context.progress.SetActivity("Open Comport");
  context.exchange.OpenExchangePort();
  context.exchange.ApplyExchangeSpeed();
  Ask(context, transcript, "");
}

bool SendServiceCode(DriverContext& context, Transcript& transcript) {
  return Ask(context, transcript, std::string(context.settings.Vers23Protocol ? kServiceCodeVers23 : kServiceCode));
}

std::string CommunicationError(const CommandExchange& exchange) {
  const bool serviceCode = exchange.LastCommand == kServiceCode || exchange.LastCommand == kServiceCodeVers23;
  // The generation hint is given only when a service code got no reply; any other failure gets the
  // general hint for its kind.
  if (exchange.Failure == LinkFailure::NoReply && serviceCode)
    return std::string(kCommunicationError) +
           "\nNo reply to the service code: check the cable, that the instrument is switched on, and the setting "
           "\"QVR 310 Vers 2.x, 3.x\" on the configuration page.";
  return WithHint(kCommunicationError, exchange.Failure);
}

}  // namespace zemat::family_a
