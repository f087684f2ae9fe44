#pragma once
// "Start Info" of the family C page, also the first step of every family C export.
#include "instruments/session_steps.h"

namespace zemat::family_c {

// Asks the instrument for identity, counters, fuel count and model and shows them on the page.
// True when it ran to its end on a family C cable without a lost reply; otherwise it has shown
// "Communication error". The port is closed and the cursor restored on every way out.
bool RunInfo(SessionContext& c);

}  // namespace zemat::family_c
