#pragma once
// The family A driver: the "QVR 310" over the command exchange.
#include "instruments/driver.h"

namespace zemat::family_a {

Outcome ShowInfo(DriverContext& context, InstrumentIdentity& shown);
Readout ReadMemory(DriverContext& context);
Outcome ClearMemory(DriverContext& context);

// The entry of the driver table.
extern const InstrumentDriver kDriver;

}  // namespace zemat::family_a
