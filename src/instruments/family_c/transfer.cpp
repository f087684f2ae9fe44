#include "instruments/family_c/transfer.h"

#include <algorithm>
#include <string>

#include "base/text_helpers.h"
#include "instruments/family_c/cable.h"
#include "instruments/family_c/memory.h"
#include "instruments/family_c/records.h"
#include "instruments/session_replies.h"

namespace zemat::family_c {

namespace {

// Hides the progress popup on every way out.
class PopupCloser {
 public:
  explicit PopupCloser(ProgressView& view) : view_(view) {}
  ~PopupCloser() { view_.HidePopup(); }
  PopupCloser(const PopupCloser&) = delete;
  PopupCloser& operator=(const PopupCloser&) = delete;

 private:
  ProgressView& view_;
};

class ExportRead {
 public:
  ExportRead(SessionContext& c) : c_(c), s_(c.session), inst_(c.instrument), view_(c.progress), progress_(c.progress) {}

  // True when every step ran and no reply was lost.
  bool Run() {
    s_.ClearSessionError();
    view_.SetActivity("Open Comport");
    s_.SessionOpen();
    // Another family's cable (plugged in since the info) is no family C instrument: no hand-off.
    if (!s_.Port().Active() || s_.InstrumentKind != kKind) return false;

    if (!ReadIdentity() || !ReadFuelNames() || !ReadCounters()) return false;
    ReadCustomers();
    ReadInspectors();
    ReadRecords();
    return !s_.SessionError;
  }

  int Received() const { return received_; }

 private:
  bool ReadIdentity() {
    view_.SetActivity("Get information");
    WakeInstrument(c_);
    if (!ReadTransferIdentity(c_)) return false;
    if (!Ask(c_, "R005")) return false;  // the model code comes from the info
    Ask(c_, "R1400");
    view_.SetPopupPosition(3);
    return true;
  }

  // The instrument's own fuel names are kept, although family C cells use the built-in names.
  bool ReadFuelNames() {
    view_.SetActivity("Get Fuel");
    view_.SetPopupPosition(4);
    if (!Ask(c_, "R402")) return false;
    inst_.FuelCount = FuelCountFromReply(s_.SessionReply);
    view_.SetPopupRange(inst_.FuelCount);
    for (int i = 1; i <= inst_.FuelCount; ++i) {
      progress_.Advance();
      if (!Ask(c_, "R401" + IntToStrZero(i, 2))) return false;
    }
    return true;
  }

  bool ReadCounters() {
    view_.SetPopupRange(5);
    view_.SetPopupPosition(5);
    view_.SetActivity("Get main");
    if (!AskTwice(c_, "R301")) return false;
    const MemoryCounters c = ParseMemoryCounters(s_.SessionReply);
    StoreMemoryCounters(inst_, c);
    auto atLeast0 = [](int n) { return std::max(n, 0); };
    view_.SetPopupRange(inst_.FuelCount + atLeast0(c.measurements) + atLeast0(c.customers) +
                        atLeast0(c.inspectors) + 5);
    view_.SetActivity("Get customer data");
    return true;
  }

  // Entries past the end of a table are not read, but the progress still counts them.
  void ReadCustomers() {
    const int toRead = std::clamp(inst_.CustomerCount, 0, static_cast<int>(InstrumentState::kCustomerSlots));
    for (int i = 0; i < toRead; ++i) {
      progress_.Advance();
      for (int part = 1; part <= 4; ++part)
        if (!AskTwice(c_, "R303" + std::to_string(part) + IntToStrZero(i, 4))) return;
    }
    progress_.Advance(inst_.CustomerCount - toRead);
  }

  // Inspectors are kept for the main window; no family C column shows them.
  void ReadInspectors() {
    view_.SetActivity("Inspector table");
    const int toRead = std::clamp(inst_.InspectorCount, 0, static_cast<int>(InstrumentState::kInspectorSlots));
    for (int j = 0; j < toRead; ++j) {
      progress_.Advance();
      Ask(c_, "R306" + IntToStrZero(j, 5));  // a lost reply shows at the end of the export
    }
    progress_.Advance(inst_.InspectorCount - toRead);
  }

  void ReadRecords() {
    const RecordContext context{inst_, false, 0, {}, 0};
    for (int k = 0; k < inst_.MeasurementCount; ++k) {
      progress_.Advance();
      if (!AskTwice(c_, "R302" + IntToStrZero(k, 5))) continue;
      // A copy: reading the test-series blocks replaces the session's reply.
      const std::string record = s_.SessionReply;
      bool whole = true;
      for (int block : BlocksNeeded(record, context)) {
        whole = Ask(c_, "R305" + IntToStrWidth(block, 5));
        if (!whole) break;
      }
      // A test series counts as read once its blocks came too.
      if (whole) ++received_;
    }
    recordsRead_ = true;
  }

 public:
  bool RecordsRead() const { return recordsRead_; }

 private:
  SessionContext& c_;
  DirectSession& s_;
  InstrumentState& inst_;
  ProgressView& view_;
  ProgressCount progress_;
  int received_ = 0;
  bool recordsRead_ = false;
};

}  // namespace

void ReadExport(SessionContext& c, Readout& readout) {
  c.transcript.SetStep(kTransferStep);
  bool complete = false;
  int received = 0;
  {
    BusyCursor busy(c.progress);
    SessionCloser closer(c.session);
    PopupCloser popup(c.progress);
    ExportRead read(c);
    complete = read.Run();
    received = read.Received();
    MeasurementTable table;
    const MemoryRows rows = DecodeMemory(GatherMemory(readout.replies), c.settings, table);
    if (read.RecordsRead()) c.progress.SetActivity(IntToStrWidth(rows.rows, 3) + " Prepare records");
    readout.grid = std::move(table.grid);
    readout.completeness.undecodable = rows.undecodable;
    c.cancellable = false;
  }
  const bool cancelled = c.cancelled && !c.session.SessionError;
  if (!complete && !cancelled) c.messages.ShowError(CommunicationError(c.session));
  c.progress.SetActivity("-");
  readout.completeness.total = c.instrument.MeasurementCount;
  readout.completeness.read = received;
  if (cancelled) readout.completeness.state = Completeness::State::Cancelled;
  else if (!complete) readout.completeness.state = Completeness::State::Failed;
}

}  // namespace zemat::family_c
