#include <optional>

#include "instruments/family_b/clear_memory.h"
#include "instruments/family_b/steps.h"

namespace zemat::family_b {

namespace {

// One erase: "R001" wakes the instrument (its answer is not used), then the erase command.
// False when the port could not be opened or a reply was lost; the port is closed either way.
bool SendErase(Context& c, const char* command) {
  DirectSession& s = c.session;
  BusyCursor busy(c.desk);
  SessionCloser closer(s);
  s.SessionError = false;
  s.SessionOpen();
  if (!s.Port().Active()) return false;
  c.instrument.SerialText.clear();
  s.SessionExchange("R001");
  s.SessionDrain();
  s.SessionExchange(command);
  return !s.SessionError;
}

Outcome ReportFailure(Context& c) {
  c.session.SessionClose();
  if (c.session.SessionError) {
    c.desk.ShowError("Communication error");
    c.instrument.InfoFailed = true;
  }
  ReadInstrumentInfo(c);
  return Outcome::Failed;
}

}  // namespace

Outcome ClearInstrumentMemory(Context& c) {
  // One click would otherwise erase every stored measurement: ask as family A does.
  if (!c.desk.AskYesNo("Clear data memory in Instrument?")) return Outcome::Declined;

  if (!SendErase(c, "V426671932083")) return ReportFailure(c);
  ReadInstrumentInfo(c);  // the page now shows the emptied measurement memory
  // Customers are erased only after the measurements were, without a communication error.
  if (!SendErase(c, "I798898563904")) return ReportFailure(c);
  ReadInstrumentInfo(c);
  c.desk.ShowInfo("clear");
  return Outcome::Done;
}

}  // namespace zemat::family_b
