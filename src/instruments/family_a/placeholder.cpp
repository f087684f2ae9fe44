// Placeholder until the family A readout lands: every operation reports that it is missing.
#include "instruments/family_a/family_a.h"
#include "shell/station.h"

namespace zemat::family_a {
namespace {
Outcome NotYet(Station& station) {
  station.desk.ShowError("Family A readout is not available in this build");
  return Outcome::Failed;
}
}  // namespace
Outcome StartInfo(Station& station) { return NotYet(station); }
Outcome ExecuteExport(Station& station) { return NotYet(station); }
Outcome ClearMemory(Station& station) { return NotYet(station); }
}  // namespace zemat::family_a
