/*
 * Reads a whole family C memory over the direct session and writes its cells into a RowSink.
 * RunExport holds a busy cursor, a session closer and a popup closer around one ExportRead::Run,
 * so all three are released before any error box appears. Run goes through identity, fuel names,
 * counters, customers, inspectors and records in that order, and one popup position counter is
 * shared by all of them. A lost reply in the first three steps ends the read at once. After that,
 * lost replies only set SessionError, and that flag decides the result once the records are read.
 */
#include "instruments/family_c/export.h"

#include <algorithm>
#include <string>

#include "instruments/family_c/columns.h"
#include "instruments/family_c/records.h"
#include "instruments/family_c/replies.h"
#include "link/text_helpers.h"
#include "table/catalogue.h"

namespace zemat::family_c {

namespace {

// Hides the progress popup on every way out.
class PopupCloser {
 public:
  explicit PopupCloser(Desk& desk) : desk_(desk) {}
  ~PopupCloser() { desk_.HidePopup(); }
  PopupCloser(const PopupCloser&) = delete;
  PopupCloser& operator=(const PopupCloser&) = delete;

 private:
  Desk& desk_;
};

// Keeps references to the parts of the workplace. Its state set in earlier steps (language_,
// extendedCustomers_, the counters in inst_) is read by later steps, so the step order in Run must
// stay as it is.
class ExportRead {
 public:
  ExportRead(const Workplace& w, RowSink& sink)
      : w_(w), s_(w.session), inst_(w.instrument), desk_(w.desk), sink_(sink) {}

  // True when every step ran and no reply was lost.
  bool Run() {
    // The flag is cleared first so the final check reflects only this run's exchanges.
    s_.SessionError = false;
    sink_.SetCell(0, 0, std::string(row_label::ItalianCorner));
    sink_.TakeFormats(w_.settings);

    desk_.SetActivity("Open Comport");
    s_.SessionOpen();
    // Another family's cable (plugged in since the info) is no family C instrument: no hand-off.
    if (!s_.Port().Active() || s_.InstrumentKind != kFamilyCKind) return false;

    if (!ReadIdentity() || !ReadFuelNames() || !ReadCounters()) return false;
    ReadCustomers();
    ReadInspectors();
    ReadRecords();
    return !s_.SessionError;
  }

 private:
  void Next() { desk_.SetPopupPosition(++progress_); }
  // Entries past the end of a table are not read, but the progress still counts them.
  void Skip(int count) {
    if (count <= 0) return;
    progress_ += count;
    desk_.SetPopupPosition(progress_);
  }

  bool ReadIdentity() {
    inst_.SerialText.clear();
    desk_.SetActivity("Get information");
    // The first R001 and the drain are not checked; only the checked R001 below decides whether
    // the identity read fails.
    s_.SessionExchange("R001");
    s_.SessionDrain();
    desk_.ShowPopup("Read Database", false);
    desk_.SetPopupText("Read fuel text");
    desk_.SetPopupRange(5);
    if (!Send(s_, "R001")) return false;
    desk_.SetPopupPosition(1);
    if (!Send(s_, "R004")) return false;
    inst_.SerialText = s_.SessionReply;
    desk_.SetPopupPosition(2);
    if (!Send(s_, "R002")) return false;
    inst_.VersionText = s_.SessionReply;
    if (!Send(s_, "R005")) return false;  // the model code comes from the info
    // This exchange is not checked, so the language index is read from whatever reply it left.
    s_.SessionExchange("R1400");
    language_ = LanguageIndexFromReply(s_.SessionReply);
    desk_.SetPopupPosition(3);
    return true;
  }

  // The instrument's own fuel names are kept, although family C cells use the built-in names.
  bool ReadFuelNames() {
    inst_.FuelCount = 0;
    desk_.SetActivity("Get Fuel");
    desk_.SetPopupPosition(4);
    if (!Send(s_, "R402")) return false;
    inst_.FuelCount = FuelCountFromReply(s_.SessionReply);
    // This range only covers the fuel loop; ReadCounters replaces it with the range of the whole
    // export.
    desk_.SetPopupRange(inst_.FuelCount);
    for (int i = 1; i <= inst_.FuelCount; ++i) {
      Next();
      if (!Send(s_, "R401" + IntToStrZero(i, 2))) return false;
      inst_.SetFuelName(i, FuelNameFromReply(s_.SessionReply));
    }
    return true;
  }

  bool ReadCounters() {
    desk_.SetPopupRange(5);
    desk_.SetPopupPosition(5);
    desk_.SetActivity("Get main");
    // R301 is exchanged twice, and only the answer to the checked second request is parsed.
    s_.SessionExchange("R301");
    if (!Send(s_, "R301")) return false;
    const MemoryCounters c = ParseMemoryCounters(s_.SessionReply);
    inst_.MeasurementCount = c.measurements;
    inst_.CustomerCount = c.customers;
    inst_.ExtraRecordCount = c.extra;
    inst_.InspectorCount = c.inspectors;
    extendedCustomers_ = c.extendedCustomers;
    // Negative counters add nothing to the range. Example: 4 fuels, measurements -1, 10 customers
    // and 2 inspectors give 4+0+10+2+5 = 21.
    auto atLeast0 = [](int n) { return std::max(n, 0); };
    desk_.SetPopupRange(inst_.FuelCount + atLeast0(c.measurements) + atLeast0(c.customers) +
                        atLeast0(c.inspectors) + 5);
    desk_.SetActivity("Get customer data");
    // Example: 600 customers with 512 slots means 512 are read and ReadCustomers skips the other
    // 88 on the progress.
    inst_.StoredCustomers = std::clamp(c.customers, 0, static_cast<int>(InstrumentState::kCustomerSlots));
    return true;
  }

  void ReadCustomers() {
    const int toRead = inst_.StoredCustomers;
    for (int i = 0; i < toRead; ++i) {
      Next();
      for (int part = 1; part <= 4; ++part) {
        const std::string command = "R303" + std::to_string(part) + IntToStrZero(i, 4);
        s_.SessionExchange(command);
        // A lost part ends the customer read at once; the remaining customers and the Skip are not
        // reached, and SessionError reports the loss at the end.
        if (!Send(s_, command)) return;
        // Customer slots are filled from 1 up, so customer i goes into slot i+1.
        StoreCustomerPart(inst_.CustomerTable[i + 1], part, s_.SessionReply);
      }
    }
    Skip(inst_.CustomerCount - toRead);
  }

  // Inspectors are kept for the main window; no family C column shows them.
  void ReadInspectors() {
    desk_.SetActivity("Inspector table");
    inst_.StoredInspectors = 0;
    const int toRead = std::clamp(inst_.InspectorCount, 0, static_cast<int>(InstrumentState::kInspectorSlots));
    for (int j = 0; j < toRead; ++j) {
      Next();
      s_.SessionExchange("R306" + IntToStrZero(j, 5));  // a lost reply shows at the end of the export
      StoreInspector(inst_.InspectorTable[j + 1], s_.SessionReply);
      // StoredInspectors always equals the number of slots filled so far; a lost reply does not
      // stop the loop.
      inst_.StoredInspectors = j + 1;
    }
    Skip(inst_.InspectorCount - toRead);
  }

  void ReadRecords() {
    // The headings depend on extendedCustomers_, which ReadCounters sets, so this must run after
    // the counters.
    sink_.LayOutHeadings(extendedCustomers_, w_.settings);
    const RecordContext context{inst_, extendedCustomers_, language_,
                                LayOutColumns(w_.settings.FieldSelected, extendedCustomers_)};
    const BlockFetcher fetchBlock = [this](int number) -> std::optional<std::string> {
      if (!Send(s_, "R305" + IntToStrWidth(number, 5))) return std::nullopt;
      return s_.SessionReply;
    };
    int prepared = 0;
    for (int k = 0; k < inst_.MeasurementCount; ++k) {
      Next();
      const std::string command = "R302" + IntToStrZero(k, 5);
      // Each record is asked twice without a check, and the reply kept is the one to the second
      // request.
      s_.SessionExchange(command);
      s_.SessionExchange(command);
      // A copy: fetching the test-series blocks replaces the session's reply.
      const std::string record = s_.SessionReply;
      // DecodeRecord returns the rows it added; their sum is the count shown in the activity line.
      prepared += DecodeRecord(record, context, sink_, fetchBlock);
    }
    desk_.SetActivity(IntToStrWidth(prepared, 3) + " Prepare records");
  }

  const Workplace& w_;
  DirectSession& s_;
  InstrumentState& inst_;
  Desk& desk_;
  RowSink& sink_;
  int progress_ = 0;
  int language_ = 0;
  bool extendedCustomers_ = false;
};

}  // namespace

Outcome RunExport(const Workplace& w, RowSink& sink, const std::function<bool()>& handOff) {
  bool complete = false;
  {
    BusyCursor busy(w.desk);
    SessionCloser closer(w.session);
    PopupCloser popup(w.desk);
    // The inner scope releases cursor, session and popup before the error box below is shown.
    complete = ExportRead(w, sink).Run();
  }
  if (!complete) w.desk.ShowError("Communication error");
  w.desk.SetActivity("-");
  if (!complete) return Outcome::Failed;
  // handOff runs only after a complete read, and its false answer also counts as Failed.
  return handOff() ? Outcome::Done : Outcome::Failed;
}

}  // namespace zemat::family_c
