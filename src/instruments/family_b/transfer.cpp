#include "base/text_helpers.h"
#include "instruments/family_b/cable.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/records.h"
#include "instruments/family_b/steps.h"
#include "instruments/session_replies.h"

namespace zemat::family_b {

namespace {

constexpr uint8_t kCr = 13;

// Identification, line speed and reference tables; false where the transfer stops at once.
bool ReadInstrumentAndTables(SessionContext& c, ProgressCount& progress, bool& plus) {
  DirectSession& s = c.session;
  ProgressView& view = c.progress;
  InstrumentState& inst = c.instrument;

  view.SetActivity("Open Comport");
  s.Port().BaudRate = kCable.lineSpeed;
  s.SessionOpen();
  view.SetActivity("Get information");
  WakeInstrument(c);
  // The check closed the popup; it comes back with the title the check gave it.
  if (!ReadTransferIdentity(c)) return false;
  Ask(c, "W3071");
  plus = s.SessionReply == "OK";
  view.SetPopupPosition(3);
  if (plus && s.InstrumentKind == kKind) LineSpeedChange(c);

  inst.FuelCount = 0;
  if (s.InstrumentKind == kKind) {
    view.SetActivity("Get Fuel");
    view.SetPopupPosition(4);
    if (!ReadFuelNames(c, progress)) return false;
  }
  s.Port().WriteByte(kCr);
  view.SetPopupRange(5);
  view.SetPopupPosition(5);
  view.SetActivity("Get main");
  // The lone CR above is answered too: the first "R301" gets that answer.
  AskTwice(c, "R301");
  StoreMemoryCounters(inst, ParseMemoryCounters(s.SessionReply));
  view.SetPopupRange(inst.FuelCount + inst.MeasurementCount + inst.CustomerCount + inst.InspectorCount + 5);
  view.SetActivity("Get customer data");
  if (!ReadCustomers(c, progress, plus)) return false;
  if (plus) {
    view.SetActivity("Inspector table");
    ReadInspectors(c, progress);
  }
  return true;
}

struct RecordsRead {
  int received = 0;            // records whose reply came
  bool impossibleDate = false;  // the read stopped at a record whose date cannot be formed
};

// Every record, each followed by the follow-up block a test series needs. With `checkDates` the
// read stops at the first record whose date cannot be formed, before its follow-up.
RecordsRead ReadRecords(SessionContext& c, ProgressCount& progress, bool plus, bool checkDates) {
  DirectSession& s = c.session;
  const RecordDecoding decoding{c.settings, c.instrument, plus, ColumnsOf(c.settings)};
  RecordsRead read;
  for (int k = 0; k < c.instrument.MeasurementCount; ++k) {
    progress.Advance();
    // After a lost reply the session sends nothing more; the loop only moves the progress on.
    if (!AskTwice(c, "R302" + IntToStrZero(k, 5))) continue;
    if (checkDates && !RecordDateCanBeFormed(s.SessionReply, plus)) {
      read.impossibleDate = true;
      break;
    }
    // A test series counts as read once its follow-up block came too.
    const std::optional<int> followUp = FollowUpNumber(s.SessionReply, decoding);
    if (followUp && !AskTwice(c, "R305" + IntToStrWidth(*followUp, 5))) continue;
    ++read.received;
  }
  return read;
}

// Puts the port back to its cable's speed, also when the transfer is left by an exception.
class LineSpeedRestorer {
 public:
  explicit LineSpeedRestorer(DirectSession& s) : s_(s) {}
  ~LineSpeedRestorer() {
    s_.SessionClose();
    s_.Port().BaudRate = s_.LineSpeedOf(s_.InstrumentKind);
  }
  LineSpeedRestorer(const LineSpeedRestorer&) = delete;
  LineSpeedRestorer& operator=(const LineSpeedRestorer&) = delete;

 private:
  DirectSession& s_;
};

}  // namespace

void TransferMeasurements(SessionContext& c, Readout& readout, DateCheck check) {
  DirectSession& s = c.session;
  c.transcript.SetStep(kTransferStep);
  RecordsRead read;
  {
    LineSpeedRestorer restorer(s);
    s.ClearSessionError();
    ProgressCount progress(c.progress);
    bool plus = false;
    const bool tablesRead = ReadInstrumentAndTables(c, progress, plus);
    if (tablesRead) read = ReadRecords(c, progress, plus, check == DateCheck::WhileReading);

    // A stopped read makes no document, so its records are not decoded.
    if (!read.impossibleDate) {
      MeasurementTable table;
      const MemoryRows rows = DecodeMemory(GatherMemory(readout.replies), c.settings, table);
      if (tablesRead) c.progress.SetActivity(IntToStrWidth(rows.rows, 3) + " Prepare records");
      readout.grid = std::move(table.grid);
      readout.completeness.undecodable = rows.undecodable;
    }

    c.cancellable = false;
    c.progress.HidePopup();
    if (s.SessionError) c.messages.ShowError(CommunicationError(s));
    c.progress.SetActivity("-");
  }
  readout.completeness.total = c.instrument.MeasurementCount;
  readout.completeness.read = read.received;
  if (s.SessionError) readout.completeness.state = Completeness::State::Failed;
  else if (c.cancelled) readout.completeness.state = Completeness::State::Cancelled;
  if (read.impossibleDate) {
    // The export stops as the check pass would have stopped it, before anything is transferred:
    // nothing of this read becomes a document. The box comes when popup and port are closed.
    readout.completeness.state = Completeness::State::Failed;
    readout.completeness.read = 0;
    c.messages.ShowGeneralError(std::string(kImpossibleDateMessage));
  }
}

}  // namespace zemat::family_b
