#pragma once
// The family A readout: the operations behind the family A page's buttons.
#include "instruments/operations.h"

namespace zemat {
class Station;
namespace family_a {
Outcome StartInfo(Station& station);
Outcome ExecuteExport(Station& station);
Outcome ClearMemory(Station& station);
}  // namespace family_a
}  // namespace zemat
