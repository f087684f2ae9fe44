#include <string>

#include "instruments/family_b/reply_fields.h"
#include "instruments/family_b/steps.h"

namespace zemat::family_b {

namespace {
constexpr uint8_t kCr = 13;
constexpr int32_t kPlusLineSpeed = 115200;
}  // namespace

bool ReadInstrumentInfo(Context& c) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  inst.InfoFailed = false;
  BusyCursor busy(c.desk);
  SessionCloser closer(s);
  s.SessionError = false;
  s.SessionOpen();

  auto label = [&c](ValueLabel which, const std::string& text) { c.desk.SetLabel(Page::FamilyB, which, text); };
  // Runs the exchanges; returns early where a lost reply ends the info.
  [&] {
    if (s.InstrumentKind != kFamilyBKind || !s.Port().Active()) {
      inst.InfoFailed = true;
      return;
    }
    inst.SerialText.clear();
    // The first command after opening may meet a half-awake instrument: only the second answer counts.
    s.SessionExchange("R001");
    s.SessionDrain();
    s.SessionExchange("R001");
    if (s.SessionError) return;
    label(ValueLabel::Unit, s.SessionReply);

    s.SessionExchange("R004");
    if (s.SessionError) return;
    inst.SerialText = s.SessionReply;
    label(ValueLabel::SerialNo, inst.SerialText);

    s.SessionExchange("R002");
    if (s.SessionError) return;
    inst.VersionText = s.SessionReply;
    label(ValueLabel::Version, inst.VersionText);

    // A lost reply here or at "R301" surfaces at "R402"; until then the replies are empty.
    inst.PlusProtocol = false;
    s.SessionExchange("W3071");
    if (s.SessionReply == "OK") inst.PlusProtocol = true;

    s.SessionExchange("R301");
    StoreMemoryCounters(inst, ParseMemoryCounters(s.SessionReply));
    label(ValueLabel::Measurements, std::to_string(inst.MeasurementCount));
    label(ValueLabel::Used, std::to_string(inst.CustomerCount));
    label(ValueLabel::Extra, std::to_string(inst.ExtraRecordCount));

    s.SessionExchange("R402");
    if (s.SessionError) return;
    inst.FuelCount = FuelCountFromReply(s.SessionReply);
  }();

  s.SessionClose();
  if (s.SessionError) {
    c.desk.ShowError("Communication error");
    inst.InfoFailed = true;
    return false;
  }
  return true;
}

void LineSpeedChange(Context& c) {
  DirectSession& s = c.session;
  c.desk.SetActivity("Change data speed");
  // The instrument switches as soon as it has the command and sends nothing we could read.
  s.Port().WriteText("W9521\r");
  s.SessionDrain();
  s.Port().BaudRate = kPlusLineSpeed;
  s.Port().SetupLine();
  if (s.Port().Error()) {
    c.desk.ShowError("Init Error");
    s.SessionError = true;
  }
  // Let the line settle at the new speed, then flush the instrument's input with lone CRs.
  s.SessionDrain();
  s.SessionDrain();
  s.Port().WriteByte(kCr);
  s.SessionDrain();
  s.SessionDrain();
  s.SessionExchange("");
}

}  // namespace zemat::family_b
