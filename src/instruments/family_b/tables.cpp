#include <algorithm>

#include "instruments/family_b/reply_fields.h"
#include "instruments/family_b/steps.h"
#include "link/text_helpers.h"

namespace zemat::family_b {

namespace {

void Advance(Context& c, TransferState& state, int entries = 1) {
  state.ProgressCounter += entries;
  c.desk.SetPopupPosition(state.ProgressCounter);
}

}  // namespace

bool ReadFuelNames(Context& c, TransferState& state) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  s.SessionExchange("R402");
  if (s.SessionError) return false;
  inst.FuelCount = FuelCountFromReply(s.SessionReply);
  c.desk.SetPopupRange(inst.FuelCount);
  for (int n = 1; n <= inst.FuelCount; ++n) {
    Advance(c, state);
    s.SessionExchange("R401" + IntToStrZero(n, 2));
    if (s.SessionError) return false;
    inst.SetFuelName(n, FuelNameFromReply(s.SessionReply));
  }
  return true;
}

bool ReadCustomers(Context& c, TransferState& state) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  inst.StoredCustomers = 0;
  // The table has 512 slots; customers beyond them are not read, but count for the progress.
  const int readable = std::clamp(inst.CustomerCount, 0, InstrumentState::kCustomerSlots);
  for (int i = 0; i < readable; ++i) {
    Advance(c, state);
    CustomerRecord& customer = inst.CustomerTable[static_cast<size_t>(i) + 1];
    if (state.Plus) {
      for (int part = 1; part <= 4; ++part) {
        // Each part is asked twice: the first answer may be a line left over from before.
        const std::string command = "R303" + std::to_string(part) + IntToStrZero(i, 4);
        s.SessionExchange(command);
        s.SessionExchange(command);
        if (s.SessionError) return false;
        StorePlusCustomerPart(customer, part, s.SessionReply);
      }
    } else {
      // The second counters request's answer may still be on its way before the first customer.
      s.SessionDrain(i == 0 ? DirectSession::DrainLength::WholeTick : DirectSession::DrainLength::UntilNextTick);
      s.SessionExchange("R303" + IntToStrZero(i, 5));
      if (s.SessionError) return false;
      StorePlainCustomer(customer, s.SessionReply);
    }
    inst.StoredCustomers = i + 1;
  }
  if (inst.CustomerCount > readable) Advance(c, state, inst.CustomerCount - readable);
  return true;
}

void ReadInspectors(Context& c, TransferState& state) {
  DirectSession& s = c.session;
  InstrumentState& inst = c.instrument;
  inst.StoredInspectors = 0;
  const int readable = std::clamp(inst.InspectorCount, 0, InstrumentState::kInspectorSlots);
  // The customer replies are asked twice, so the second answer of the last one is still on its
  // way; without this drain it would be taken for the first inspector.
  s.SessionDrain(DirectSession::DrainLength::WholeTick);
  for (int j = 0; j < readable; ++j) {
    Advance(c, state);
    s.SessionExchange("R306" + IntToStrZero(j, 5));
    StoreInspector(inst.InspectorTable[static_cast<size_t>(j) + 1], s.SessionReply);
    inst.StoredInspectors = j + 1;
  }
  if (inst.InspectorCount > readable) Advance(c, state, inst.InspectorCount - readable);
}

}  // namespace zemat::family_b
