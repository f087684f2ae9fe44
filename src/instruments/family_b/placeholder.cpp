// Placeholder until the family B readout lands: every operation reports that it is missing.
#include "instruments/family_b/family_b.h"
#include "shell/station.h"

namespace zemat::family_b {
namespace {
Outcome NotYet(Station& station) {
  station.desk.ShowError("Family B readout is not available in this build");
  return Outcome::Failed;
}
}  // namespace
Outcome StartInfo(Station& station) { return NotYet(station); }
Outcome ExecuteExport(Station& station) { return NotYet(station); }
Outcome ClearMemory(Station& station) { return NotYet(station); }
}  // namespace zemat::family_b
