/*
 * Checks, before a family B transfer, that each stored measurement carries a date that can be
 * formed. CheckMeasurementData reads the info, then requests every record with "R302" and tests
 * its timestamp through RecordDateCanBeFormed and RecordTimestamp. The first record whose date
 * fails stops the pass, and the export with it.
 */
#include "base/calendar.h"
#include "base/text_helpers.h"
#include "instruments/family_b/records.h"
#include "instruments/family_b/steps.h"

namespace zemat::family_b {

namespace {

// Reads two characters from the 1-based position first, adds offset and clamps the sum to
// low..high, so only a day past the month's end can still make a timestamp fail.
int Part(std::string_view record, int first, int low, int high, int offset = 0) {
  return static_cast<int>(ClampInt(static_cast<int64_t>(StrToIntLoose(Mid(record, first, 2))) + offset, low, high));
}

}  // namespace

std::optional<RecordTime> RecordTimestamp(std::string_view record) {
  RecordTime t{};
  t.year = Part(record, 4, 2000, 2100, 2000);
  t.month = Part(record, 6, 1, 12);
  t.day = Part(record, 8, 1, 31);
  t.hour = Part(record, 10, 0, 23);
  t.minute = Part(record, 12, 0, 59);
  if (t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
  return t;
}

bool RecordDateCanBeFormed(std::string_view reply, bool plusProtocol) {
  const CustomerPrefix prefix = ReadCustomerPrefix(reply, plusProtocol);
  // Skips the customer prefix and reads the timestamp from the character after it to the end of
  // the reply.
  return RecordTimestamp(Mid(reply, prefix.length + 1, static_cast<int>(reply.size()))).has_value();
}

bool CheckMeasurementData(SessionContext& c) {
  if (!ReadInstrumentInfo(c) || c.instrument.InfoFailed) return false;
  DirectSession& s = c.session;
  ProgressView& progress = c.progress;
  bool impossibleDate = false;
  {
    BusyCursor busy(progress);
    SessionCloser closer(s);
    progress.SetActivity("Check measurement data");
    progress.SetPopupText("Check data");
    progress.ShowPopup("Read Database", true);
    c.cancellable = true;
    const int count = c.instrument.MeasurementCount;
    progress.SetPopupRange(count);
    if (count <= 0) c.messages.ShowError("No data in instrument");
    for (int k = 0; k < count; ++k) {
      progress.SetPopupPosition(k);
      Ask(c, "R302" + IntToStrZero(k, 5));
      if (c.cancelled) break;
      // A reply without its separator is checked whole; the transfer decides whether to use it.
      if (!RecordDateCanBeFormed(s.SessionReply, c.instrument.PlusProtocol)) {
        impossibleDate = true;
        break;
      }
    }
    c.cancellable = false;
    progress.HidePopup();
    if (s.SessionError) c.messages.ShowError(CommunicationError(s));
    progress.SetActivity("-");
    s.SessionClose();
  }
  if (impossibleDate) {
    // The date cannot be written into any document: the export stops before it starts.
    c.messages.ShowGeneralError(std::string(kImpossibleDateMessage));
    return false;
  }
  return !s.SessionError && !c.cancelled;
}

}  // namespace zemat::family_b
