#pragma once
// The family C readout: the operations behind the family C page's buttons.
#include "instruments/operations.h"

namespace zemat {
class Station;
namespace family_c {
Outcome StartInfo(Station& station);
Outcome ExecuteExport(Station& station);
Outcome ClearMemory(Station& station);
}  // namespace family_c
}  // namespace zemat
