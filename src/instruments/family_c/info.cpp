/*
 * Runs the family C info exchange. RunInfo opens the session and checks that the port is active
 * and the connected instrument is of kind kKind. Only then does ReadIdentity ask R001, R004, R002,
 * R301, R402 and R005, in that order, storing each answer in the instrument state and showing most
 * of them on the board. The busy cursor and session closer live in an inner scope, so the port is
 * closed and the cursor restored before any error is shown.
 */
#include "instruments/family_c/info.h"

#include <string>

#include "instruments/family_c/cable.h"
#include "instruments/family_c/replies.h"

namespace zemat::family_c {

namespace {

void ShowCounters(InfoBoard& board, const InstrumentState& inst) {
  board.SetLabel(Family::C, ValueLabel::Measurements, std::to_string(inst.MeasurementCount));
  board.SetLabel(Family::C, ValueLabel::Used, std::to_string(inst.CustomerCount));
  board.SetLabel(Family::C, ValueLabel::Extra, std::to_string(inst.ExtraRecordCount));
}

// The exchanges of the info; returns at the first lost reply (the error flag tells the caller).
void ReadIdentity(SessionContext& w) {
  DirectSession& s = w.session;
  InstrumentState& inst = w.instrument;
  // Cleared first, so an info that loses an early reply leaves no serial number from an earlier
  // instrument behind.
  inst.SerialText.clear();
  WakeInstrument(w);
  if (!Ask(w, "R001")) return;
  inst.UnitText = s.SessionReply;
  w.board.SetLabel(Family::C, ValueLabel::Unit, s.SessionReply);

  if (!Ask(w, "R004")) return;
  inst.SerialText = s.SessionReply;
  w.board.SetLabel(Family::C, ValueLabel::SerialNo, inst.SerialText);

  if (!Ask(w, "R002")) return;
  inst.VersionText = s.SessionReply;
  w.board.SetLabel(Family::C, ValueLabel::Version, inst.VersionText);

  // A lost counter reply is reported by the next exchange, which then sends nothing.
  Ask(w, "R301");
  const MemoryCounters counters = ParseMemoryCounters(s.SessionReply);
  inst.MeasurementCount = counters.measurements;
  inst.CustomerCount = counters.customers;
  inst.ExtraRecordCount = counters.extra;
  inst.InspectorCount = counters.inspectors;
  ShowCounters(w.board, inst);

  if (!Ask(w, "R402")) return;
  inst.FuelCount = FuelCountFromReply(s.SessionReply);

  if (!Ask(w, "R005")) return;
  inst.ModelCode = ModelCodeFromReply(s.SessionReply);
}

}  // namespace

bool RunInfo(SessionContext& w) {
  DirectSession& s = w.session;
  // Reset before anything is asked, so a failed or cut-short info leaves the model code at -1
  // rather than an earlier answer.
  w.instrument.ModelCode = -1;
  bool wrongCable = false;
  {
    BusyCursor busy(w.progress);
    SessionCloser closer(s);
    s.ClearSessionError();
    s.SessionOpen();
    if (!s.Port().Active() || s.InstrumentKind != kKind)
      wrongCable = true;
    else
      ReadIdentity(w);
  }
  // Checked after the inner scope ends, so the error appears only once the port is closed and the
  // cursor restored.
  if (s.SessionError || wrongCable) {
    w.messages.ShowError(CommunicationError(s));
    return false;
  }
  return true;
}

}  // namespace zemat::family_c
