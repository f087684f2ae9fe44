#pragma once
// The family B readout: the operations behind the family B page's buttons.
#include "instruments/operations.h"

namespace zemat {
class Station;
namespace family_b {
Outcome StartInfo(Station& station);
Outcome ExecuteExport(Station& station);
Outcome ClearMemory(Station& station);
}  // namespace family_b
}  // namespace zemat
