#include <algorithm>

#include "base/text_helpers.h"
#include "instruments/family_b/steps.h"
#include "instruments/session_replies.h"

namespace zemat::family_b {

bool ReadFuelNames(SessionContext& c, ProgressCount& progress) {
  DirectSession& s = c.session;
  if (!Ask(c, "R402")) return false;
  c.instrument.FuelCount = FuelCountFromReply(s.SessionReply);
  c.progress.SetPopupRange(c.instrument.FuelCount);
  for (int n = 1; n <= c.instrument.FuelCount; ++n) {
    progress.Advance();
    if (!Ask(c, "R401" + IntToStrZero(n, 2))) return false;
  }
  return true;
}

bool ReadCustomers(SessionContext& c, ProgressCount& progress, bool plus) {
  DirectSession& s = c.session;
  // The counters were asked twice after a lone CR that is answered too: their second answer is
  // still on its way, and may come later than the drain below waits.
  std::string pending = s.SessionReply;
  const int count = c.instrument.CustomerCount;
  // The table has 512 slots; customers beyond them are not read, but count for the progress.
  const int readable = std::clamp(count, 0, InstrumentState::kCustomerSlots);
  for (int i = 0; i < readable; ++i) {
    progress.Advance();
    if (plus) {
      // Each part is asked twice: the first answer may be a line left over from before.
      for (int part = 1; part <= 4; ++part)
        if (!AskTwice(c, "R303" + std::to_string(part) + IntToStrZero(i, 4))) return false;
    } else {
      // The second counters request's answer may still be on its way before the first customer.
      s.SessionDrain(i == 0 ? DirectSession::DrainLength::WholeTick : DirectSession::DrainLength::UntilNextTick);
      if (!AskAfterRepeated(c, "R303" + IntToStrZero(i, 5), pending)) return false;
    }
  }
  if (count > readable) progress.Advance(count - readable);
  return true;
}

void ReadInspectors(SessionContext& c, ProgressCount& progress) {
  const int count = c.instrument.InspectorCount;
  const int readable = std::clamp(count, 0, InstrumentState::kInspectorSlots);
  // The customer replies are asked twice, so the second answer of the last one is still on its
  // way; without this drain it would be taken for the first inspector.
  std::string pending = c.session.SessionReply;
  c.session.SessionDrain(DirectSession::DrainLength::WholeTick);
  for (int j = 0; j < readable; ++j) {
    progress.Advance();
    AskAfterRepeated(c, "R306" + IntToStrZero(j, 5), pending);
  }
  if (count > readable) progress.Advance(count - readable);
}

}  // namespace zemat::family_b
