#pragma once
// The "Clear Memory" operation of the family B and family C pages: after the user confirms, it
// erases the measurements and then the customers of whichever instrument the session finds.
#include "instruments/operations.h"

namespace zemat {
class Station;
}

namespace zemat::family_b {

struct Context;

// Asks "Clear data memory in Instrument?" first; "No" changes nothing and gives Declined.
// Done after both erase commands were answered (the box "clear" was shown), else Failed.
Outcome ClearInstrumentMemory(Station& station);
Outcome ClearInstrumentMemory(Context& c);

}  // namespace zemat::family_b
