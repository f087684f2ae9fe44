#include <string>

#include "instruments/family_b/cable.h"
#include "instruments/family_b/steps.h"
#include "instruments/session_replies.h"

namespace zemat::family_b {

namespace {
constexpr uint8_t kCr = 13;
}  // namespace

bool ReadInstrumentInfo(SessionContext& c) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  inst.InfoFailed = false;
  BusyCursor busy(c.progress);
  SessionCloser closer(s);
  s.ClearSessionError();
  s.SessionOpen();

  auto label = [&c](ValueLabel which, const std::string& text) { c.board.SetLabel(Family::B, which, text); };
  // Runs the exchanges; returns early where a lost reply ends the info.
  [&] {
    if (s.InstrumentKind != kKind || !s.Port().Active()) {
      inst.InfoFailed = true;
      return;
    }
    inst.SerialText.clear();
    WakeInstrument(c);
    if (!Ask(c, "R001")) return;
    inst.UnitText = s.SessionReply;
    label(ValueLabel::Unit, s.SessionReply);

    if (!Ask(c, "R004")) return;
    inst.SerialText = s.SessionReply;
    label(ValueLabel::SerialNo, inst.SerialText);

    if (!Ask(c, "R002")) return;
    inst.VersionText = s.SessionReply;
    label(ValueLabel::Version, inst.VersionText);

    // A lost reply here or at "R301" surfaces at "R402"; until then the replies are empty.
    inst.PlusProtocol = false;
    Ask(c, "W3071");
    if (s.SessionReply == "OK") inst.PlusProtocol = true;

    Ask(c, "R301");
    StoreMemoryCounters(inst, ParseMemoryCounters(s.SessionReply));
    label(ValueLabel::Measurements, std::to_string(inst.MeasurementCount));
    label(ValueLabel::Used, std::to_string(inst.CustomerCount));
    label(ValueLabel::Extra, std::to_string(inst.ExtraRecordCount));

    if (!Ask(c, "R402")) return;
    inst.FuelCount = FuelCountFromReply(s.SessionReply);
  }();

  s.SessionClose();
  if (s.SessionError) {
    c.messages.ShowError(CommunicationError(s));
    inst.InfoFailed = true;
    return false;
  }
  return true;
}

void LineSpeedChange(SessionContext& c) {
  DirectSession& s = c.session;
  c.progress.SetActivity("Change data speed");
  // The instrument switches as soon as it has the command and sends nothing we could read.
  s.Port().WriteText("W9521\r");
  s.SessionDrain();
  s.Port().BaudRate = kPlusLineSpeed;
  s.Port().SetupLine();
  if (s.Port().Error()) {
    c.messages.ShowError("Init Error");
    s.SessionError = true;
  }
  // Let the line settle at the new speed, then flush the instrument's input with lone CRs.
  s.SessionDrain();
  s.SessionDrain();
  s.Port().WriteByte(kCr);
  s.SessionDrain();
  s.SessionDrain();
  Ask(c, "");
}

}  // namespace zemat::family_b
