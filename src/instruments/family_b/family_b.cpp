// The family B page's buttons.
#include "instruments/family_b/family_b.h"

#include "instruments/family_b/clear_memory.h"
#include "instruments/family_b/steps.h"
#include "shell/station.h"

namespace zemat::family_b {

Context ContextOf(Station& station) {
  return Context{station.desk, station.session, station.instrument, station.table, station.settings,
                 [&station] { return !station.HandOff().Failed(); }};
}

Outcome StartInfo(Station& station) {
  Context c = ContextOf(station);
  return ReadInstrumentInfo(c) && !c.instrument.InfoFailed ? Outcome::Done : Outcome::Failed;
}

// Info, check and transfer in a row: the check reads every record once to be sure that every
// date can be written before the transfer reads them again.
Outcome ExecuteExport(Context& c) {
  c.table.ClearGrid();
  if (!ReadInstrumentInfo(c)) return Outcome::Failed;
  if (!CheckMeasurementData(c)) return Outcome::Failed;
  return TransferMeasurements(c);
}

Outcome ExecuteExport(Station& station) {
  Context c = ContextOf(station);
  return ExecuteExport(c);
}

Outcome ClearInstrumentMemory(Station& station) {
  Context c = ContextOf(station);
  return ClearInstrumentMemory(c);
}

Outcome ClearMemory(Station& station) { return ClearInstrumentMemory(station); }

}  // namespace zemat::family_b
