#pragma once
// The read of "Execute Export" on the family C page, after its info has succeeded: fuels,
// counters, customers, inspectors and every measurement record with its test-series blocks.
#include "instruments/session_steps.h"

namespace zemat::family_c {

// Reads the instrument's memory into `readout` (its replies, grid, completeness). When a reply was
// lost it has shown "Communication error" and the completeness says Failed. The popup is hidden,
// the port closed and the cursor restored before it returns.
void ReadExport(SessionContext& c, Readout& readout);

}  // namespace zemat::family_c
