/*
 * Implements the exchange steps that the B and C drivers share. Ask checks the cancel state,
 * sends, records a sent exchange in the transcript and reports whether the session's error flag is
 * clear. AskTwice, AskAfterRepeated and WakeInstrument build on it, and the erase and identity
 * sequences build on those.
 */
#include "instruments/session_steps.h"

namespace zemat {

namespace {

// One erase: "R001" wakes the instrument (its answer is not used), then the erase command.
// False when the port could not be opened or a reply was lost; the port is closed either way.
bool SendErase(SessionContext& c, const char* command) {
  DirectSession& s = c.session;
  BusyCursor busy(c.progress);
  SessionCloser closer(s);
  s.ClearSessionError();
  s.SessionOpen();
  if (!s.Port().Active()) return false;
  WakeInstrument(c);
  return Ask(c, command);
}

Outcome ReportFailure(SessionContext& c, bool (*refreshInfo)(SessionContext&)) {
  c.session.SessionClose();
  // An error message appears only when the session's error flag is set; the page is refreshed
  // either way.
  if (c.session.SessionError) c.messages.ShowError(CommunicationError(c.session));
  refreshInfo(c);
  return Outcome::Failed;
}

}  // namespace

std::string CommunicationError(const DirectSession& session) {
  // Only a lost reply or a vanished port adds a hint; any other failure gets the plain text.
  const bool inExchange = session.Failure == LinkFailure::NoReply || session.Failure == LinkFailure::PortVanished;
  return WithHint("Communication error", inExchange ? session.Failure : LinkFailure::None);
}

SessionContext SessionContextOf(DriverContext& context) {
  // The instrument state starts empty and the default Transcript keeps nothing, so replies are
  // recorded only once a read gives the context its own transcript.
  return SessionContext{context.messages, context.progress, context.board, context.session, context.settings, {}, {}};
}

bool Ask(SessionContext& c, const std::string& command, bool counts) {
  // The popup is polled only while the read is cancellable, and a cancel stays set: every later
  // Ask returns false without sending.
  if (c.cancellable && !c.cancelled && c.progress.PopupCancelled()) c.cancelled = true;
  if (c.cancelled) return false;
  DirectSession& s = c.session;
  // An exchange started with the error flag already set is left out of the transcript.
  const bool sent = !s.SessionError;
  s.SessionExchange(command);
  if (sent) c.transcript.Add(command, s.SessionReply, !s.SessionError, counts);
  return !s.SessionError;
}

bool AskTwice(SessionContext& c, const std::string& command) {
  Ask(c, command, false);
  return Ask(c, command);
}

bool AskAfterRepeated(SessionContext& c, const std::string& command, std::string& pending) {
  if (!Ask(c, command)) return false;
  DirectSession& s = c.session;
  // Example: pending "X" and a reply "X" mean the late answer came here, so the next line is
  // received as this command's own answer.
  if (pending.empty() || s.SessionReply != pending) return true;
  pending.clear();
  s.SessionReceive();
  c.transcript.Add(command, s.SessionReply, !s.SessionError);
  return !s.SessionError;
}

void WakeInstrument(SessionContext& c) {
  Ask(c, "R001");
  c.session.SessionDrain();
}

Outcome ClearInstrumentMemory(SessionContext& c, bool (*refreshInfo)(SessionContext&)) {
  if (!SendErase(c, "V426671932083")) return ReportFailure(c, refreshInfo);
  refreshInfo(c);  // the page now shows the emptied measurement memory
  // Customers are erased only after the measurements were, without a communication error.
  if (!SendErase(c, "I798898563904")) return ReportFailure(c, refreshInfo);
  refreshInfo(c);
  return Outcome::Done;
}

bool ReadTransferIdentity(SessionContext& c) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  c.progress.ShowPopup("Read Database", true);
  c.cancellable = true;
  c.progress.SetPopupText("Read fuel text");
  c.progress.SetPopupRange(5);
  // A lost reply returns before the next command; the texts asked so far stay stored.
  if (!Ask(c, "R001")) return false;
  inst.UnitText = s.SessionReply;
  c.progress.SetPopupPosition(1);
  if (!Ask(c, "R004")) return false;
  inst.SerialText = s.SessionReply;
  c.progress.SetPopupPosition(2);
  if (!Ask(c, "R002")) return false;
  inst.VersionText = s.SessionReply;
  return true;
}

InstrumentIdentity IdentityOf(const InstrumentState& inst) {
  InstrumentIdentity identity;
  identity.unit = inst.UnitText;
  identity.serialNumber = inst.SerialText;
  identity.version = inst.VersionText;
  identity.records = inst.MeasurementCount;
  identity.customers = inst.CustomerCount;
  identity.extra = inst.ExtraRecordCount;
  identity.inspectors = inst.InspectorCount;
  return identity;
}

}  // namespace zemat
