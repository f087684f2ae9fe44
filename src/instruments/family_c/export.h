#pragma once
// The read of "Execute Export" on the family C page, after its info has succeeded: fuels,
// counters, customers, inspectors and every measurement record into the grid, then the hand-off.
#include <functional>

#include "instruments/family_c/row_sink.h"
#include "instruments/family_c/workplace.h"
#include "instruments/operations.h"

namespace zemat::family_c {

// Reads and decodes the instrument's memory into `sink` and calls `handOff` when no reply was
// lost (Outcome::Done); otherwise shows "Communication error" and returns Outcome::Failed. The
// popup is hidden, the port closed and the cursor restored before either.
Outcome RunExport(const Workplace& w, RowSink& sink, const std::function<bool()>& handOff);

}  // namespace zemat::family_c
