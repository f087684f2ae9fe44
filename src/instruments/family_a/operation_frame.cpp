#include "instruments/family_a/operation_frame.h"

#include "shell/station.h"

namespace zemat::family_a {

OperationFrame::OperationFrame(Station& station) : station_(station), busy_(station.desk) {}

OperationFrame::~OperationFrame() {
  station_.exchange.Close();
  if (popupShown_) station_.desk.HidePopup();
  station_.desk.SetActivity("-");
}

void OperationFrame::ShowPopup(const std::string& title, bool withCancel) {
  station_.desk.ShowPopup(title, withCancel);
  popupShown_ = true;
}

void OpenInstrumentLine(Station& station) {
  station.desk.SetActivity("Open Comport");
  station.exchange.OpenExchangePort();
  station.exchange.ApplyExchangeSpeed();
  station.exchange.Exchange("");
}

bool SendServiceCode(Station& station) {
  station.exchange.Exchange(station.settings.Vers23Protocol ? "XAPESMY598" : "HWSWGIG360");
  return !station.exchange.ExchangeTimedOut;
}

}  // namespace zemat::family_a
