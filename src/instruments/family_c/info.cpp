#include "instruments/family_c/info.h"

#include <string>

#include "instruments/family_c/replies.h"

namespace zemat::family_c {

namespace {

void ShowCounters(Desk& desk, const InstrumentState& inst) {
  desk.SetLabel(Page::FamilyC, ValueLabel::Measurements, std::to_string(inst.MeasurementCount));
  desk.SetLabel(Page::FamilyC, ValueLabel::Used, std::to_string(inst.CustomerCount));
  desk.SetLabel(Page::FamilyC, ValueLabel::Extra, std::to_string(inst.ExtraRecordCount));
}

// The exchanges of the info; returns at the first lost reply (the error flag tells the caller).
void ReadIdentity(const Workplace& w) {
  DirectSession& s = w.session;
  InstrumentState& inst = w.instrument;
  inst.SerialText.clear();
  // The first command after opening may meet a half-awake instrument: only the second answer counts.
  s.SessionExchange("R001");
  s.SessionDrain();
  if (!Send(s, "R001")) return;
  w.desk.SetLabel(Page::FamilyC, ValueLabel::Unit, s.SessionReply);

  if (!Send(s, "R004")) return;
  inst.SerialText = s.SessionReply;
  w.desk.SetLabel(Page::FamilyC, ValueLabel::SerialNo, inst.SerialText);

  if (!Send(s, "R002")) return;
  inst.VersionText = s.SessionReply;
  w.desk.SetLabel(Page::FamilyC, ValueLabel::Version, inst.VersionText);

  // A lost counter reply is reported by the next exchange, which then sends nothing.
  s.SessionExchange("R301");
  const MemoryCounters counters = ParseMemoryCounters(s.SessionReply);
  inst.MeasurementCount = counters.measurements;
  inst.CustomerCount = counters.customers;
  inst.ExtraRecordCount = counters.extra;
  inst.InspectorCount = counters.inspectors;
  ShowCounters(w.desk, inst);

  if (!Send(s, "R402")) return;
  inst.FuelCount = FuelCountFromReply(s.SessionReply);

  if (!Send(s, "R005")) return;
  inst.ModelCode = ModelCodeFromReply(s.SessionReply);
}

}  // namespace

bool RunInfo(const Workplace& w) {
  DirectSession& s = w.session;
  w.instrument.ModelCode = -1;
  bool wrongCable = false;
  {
    BusyCursor busy(w.desk);
    SessionCloser closer(s);
    s.SessionError = false;
    s.SessionOpen();
    if (!s.Port().Active() || s.InstrumentKind != kFamilyCKind)
      wrongCable = true;
    else
      ReadIdentity(w);
  }
  if (s.SessionError || wrongCable) {
    w.desk.ShowError("Communication error");
    return false;
  }
  return true;
}

}  // namespace zemat::family_c
