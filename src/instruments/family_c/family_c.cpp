#include "instruments/family_c/family_c.h"

#include "instruments/family_b/family_b.h"
#include "instruments/family_c/export.h"
#include "instruments/family_c/info.h"
#include "shell/station.h"

namespace zemat::family_c {

namespace {
Workplace WorkplaceOf(Station& station) {
  return Workplace{station.desk, station.session, station.instrument, station.settings};
}
}  // namespace

Outcome StartInfo(Station& station) { return RunInfo(WorkplaceOf(station)) ? Outcome::Done : Outcome::Failed; }

Outcome ExecuteExport(Station& station) {
  station.table.ClearGrid();
  const Workplace w = WorkplaceOf(station);
  if (!RunInfo(w)) return Outcome::Failed;
  TableSink sink(station.table, station.settings);
  return RunExport(w, sink, [&station] { return !station.HandOff().Failed(); });
}

// Both families share one clear: the same two erase commands reach whichever instrument is connected.
Outcome ClearMemory(Station& station) { return family_b::ClearMemory(station); }

}  // namespace zemat::family_c
