#include "instruments/family_b/reply_fields.h"
#include "instruments/family_b/steps.h"
#include "link/text_helpers.h"
#include "table/catalogue.h"

namespace zemat::family_b {

namespace {

constexpr uint8_t kCr = 13;

// Identification, line speed and reference tables; false where the transfer stops at once.
bool ReadInstrumentAndTables(Context& c, TransferState& state) {
  DirectSession& s = c.session;
  Desk& desk = c.desk;
  InstrumentState& inst = c.instrument;

  desk.SetActivity("Open Comport");
  s.Port().BaudRate = DirectSession::LineSpeeds[kFamilyBKind];
  s.SessionOpen();
  inst.SerialText.clear();
  desk.SetActivity("Get information");
  s.SessionExchange("R001");
  s.SessionDrain();
  // The check closed the popup; it comes back with the title the check gave it.
  desk.ShowPopup("Read Database", false);
  desk.SetPopupText("Read fuel text");
  desk.SetPopupRange(5);
  s.SessionExchange("R001");
  if (s.SessionError) return false;
  desk.SetPopupPosition(1);
  s.SessionExchange("R004");
  if (s.SessionError) return false;
  inst.SerialText = s.SessionReply;
  desk.SetPopupPosition(2);
  s.SessionExchange("R002");
  if (s.SessionError) return false;
  inst.VersionText = s.SessionReply;
  s.SessionExchange("W3071");
  state.Plus = s.SessionReply == "OK";
  desk.SetPopupPosition(3);
  if (state.Plus && s.InstrumentKind == kFamilyBKind) LineSpeedChange(c);

  inst.FuelCount = 0;
  if (s.InstrumentKind == kFamilyBKind) {
    desk.SetActivity("Get Fuel");
    desk.SetPopupPosition(4);
    if (!ReadFuelNames(c, state)) return false;
  }
  s.Port().WriteByte(kCr);
  desk.SetPopupRange(5);
  desk.SetPopupPosition(5);
  desk.SetActivity("Get main");
  // The lone CR above is answered too: the first "R301" gets that answer.
  s.SessionExchange("R301");
  s.SessionExchange("R301");
  StoreMemoryCounters(inst, ParseMemoryCounters(s.SessionReply));
  desk.SetPopupRange(inst.FuelCount + inst.MeasurementCount + inst.CustomerCount + inst.InspectorCount + 5);
  desk.SetActivity("Get customer data");
  if (!ReadCustomers(c, state)) return false;
  inst.StoredInspectors = 0;
  if (state.Plus) {
    desk.SetActivity("Inspector table");
    ReadInspectors(c, state);
  }
  return true;
}

void ReadRecords(Context& c, TransferState& state) {
  DirectSession& s = c.session;
  RecordSink sink{c.table, c.settings, c.instrument, state, [&s](int number) -> std::optional<std::string> {
                    const std::string command = "R305" + IntToStrWidth(number, 5);
                    s.SessionExchange(command);
                    s.SessionExchange(command);
                    if (s.SessionError) return std::nullopt;
                    return s.SessionReply;
                  }};
  for (int k = 0; k < c.instrument.MeasurementCount; ++k) {
    state.ProgressCounter += 1;
    c.desk.SetPopupPosition(state.ProgressCounter);
    const std::string command = "R302" + IntToStrZero(k, 5);
    s.SessionExchange(command);
    s.SessionExchange(command);
    // After a lost reply the exchanges return empty replies, which add no rows.
    DecodeRecord(s.SessionReply, sink);
    c.table.ValueColumn = state.ColumnBase;
  }
  c.desk.SetActivity(IntToStrWidth(state.PreparedRows, 3) + " Prepare records");
}

// Puts the port back to its cable's speed, also when the transfer is left by an exception.
class LineSpeedRestorer {
 public:
  explicit LineSpeedRestorer(DirectSession& s) : s_(s) {}
  ~LineSpeedRestorer() {
    s_.SessionClose();
    s_.Port().BaudRate = DirectSession::LineSpeeds[static_cast<size_t>(s_.InstrumentKind) % DirectSession::LineSpeeds.size()];
  }
  LineSpeedRestorer(const LineSpeedRestorer&) = delete;
  LineSpeedRestorer& operator=(const LineSpeedRestorer&) = delete;

 private:
  DirectSession& s_;
};

}  // namespace

Outcome TransferMeasurements(Context& c) {
  DirectSession& s = c.session;
  MeasurementTable& table = c.table;
  TransferState state;
  {
    LineSpeedRestorer restorer(s);
    s.SessionError = false;
    table.ValueColumn = 0;
    table.TakeFormats(c.settings);
    table.LayOutHeadings(HeadingLanguage::Italian, false, c.settings);
    for (int entry : {field::SerialNo, field::CustomerNo, field::DateTime})
      if (c.settings.FieldSelected[entry]) ++state.ColumnBase;
    table.ValueColumn = state.ColumnBase;

    if (ReadInstrumentAndTables(c, state)) ReadRecords(c, state);

    c.desk.HidePopup();
    if (s.SessionError) c.desk.ShowError("Communication error");
    c.desk.SetActivity("-");
  }
  if (s.SessionError) return Outcome::Failed;
  // A document that could not be written has been reported by the hand-off itself.
  if (c.handOff && !c.handOff()) return Outcome::Failed;
  return Outcome::Done;
}

}  // namespace zemat::family_b
