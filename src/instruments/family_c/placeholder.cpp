// Placeholder until the family C readout lands: every operation reports that it is missing.
#include "instruments/family_c/family_c.h"
#include "shell/station.h"

namespace zemat::family_c {
namespace {
Outcome NotYet(Station& station) {
  station.desk.ShowError("Family C readout is not available in this build");
  return Outcome::Failed;
}
}  // namespace
Outcome StartInfo(Station& station) { return NotYet(station); }
Outcome ExecuteExport(Station& station) { return NotYet(station); }
Outcome ClearMemory(Station& station) { return NotYet(station); }
}  // namespace zemat::family_c
