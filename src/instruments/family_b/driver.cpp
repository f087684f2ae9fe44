/*
 * Family B's entry in the driver table. Each operation builds a SessionContext from the driver
 * context and runs the shared family B steps; ShowInfo fills the shown identity from the
 * instrument state even when the info failed.
 */
#include "instruments/family_b/driver.h"

#include "instruments/family_b/cable.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/steps.h"

namespace zemat::family_b {

Outcome ShowInfo(DriverContext& context, InstrumentIdentity& shown) {
  SessionContext c = SessionContextOf(context);
  const bool ok = ReadInstrumentInfo(c) && !c.instrument.InfoFailed;
  shown = IdentityOf(c.instrument);
  return ok ? Outcome::Done : Outcome::Failed;
}

Outcome ClearMemory(DriverContext& context) {
  SessionContext c = SessionContextOf(context);
  return ClearInstrumentMemory(c, &ReadInstrumentInfo);
}

const InstrumentDriver kDriver{
    Family::B, "b",  "RZ 470", kInstrumentName,  "records",    kCable.id,
    true,      kCable, &ShowInfo, &ReadMemory, &ClearMemory, &DecodeReadout,
};

}  // namespace zemat::family_b
