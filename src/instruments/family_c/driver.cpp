/*
 * Links the family C entries of the driver table to the shared session steps: each entry builds a
 * SessionContext from the DriverContext, and ShowInfo and ReadMemory run RunInfo first, so the
 * identity they hand back is whatever that run learnt, even after a failure.
 */
#include "instruments/family_c/driver.h"

#include "instruments/family_c/cable.h"
#include "instruments/family_c/info.h"
#include "instruments/family_c/memory.h"
#include "instruments/family_c/transfer.h"

namespace zemat::family_c {

Outcome ShowInfo(DriverContext& context, InstrumentIdentity& shown) {
  SessionContext c = SessionContextOf(context);
  const bool ok = RunInfo(c);
  // The identity is copied out whether or not the info succeeded, so a failed run can show partial
  // values.
  shown = IdentityOf(c.instrument);
  return ok ? Outcome::Done : Outcome::Failed;
}

Readout ReadMemory(DriverContext& context) {
  Readout readout;
  readout.family = Family::C;
  readout.settings = context.settings;
  SessionContext c = SessionContextOf(context);
  // Every reply of the info and the export is recorded into the readout's own reply list, starting
  // at the info step.
  c.transcript = Transcript(readout.replies, kInfoStep);
  if (RunInfo(c)) {
    ReadExport(c, readout);
  } else {
    readout.completeness.state = Completeness::State::Failed;
  }
  readout.instrument = IdentityOf(c.instrument);
  return readout;
}

// The page is refreshed after each erase by this family's own info.
Outcome ClearMemory(DriverContext& context) {
  SessionContext c = SessionContextOf(context);
  // RunInfo is handed over as the refresh step, so the page shows this family's info after each
  // erase.
  return ClearInstrumentMemory(c, &RunInfo);
}

const InstrumentDriver kDriver{
    Family::C, "c",    "WL6100/WL9100", kInstrumentName, "records",    kCable.id,
    true,      kCable, &ShowInfo,       &ReadMemory,     &ClearMemory, &DecodeReadout,
};

}  // namespace zemat::family_c
