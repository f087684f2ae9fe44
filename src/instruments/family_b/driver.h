#pragma once
// The family B driver: the "RZ470" and "RZ470 Plus" over the direct session.
#include "instruments/driver.h"

namespace zemat::family_b {

Outcome ShowInfo(DriverContext& context, InstrumentIdentity& shown);
Readout ReadMemory(DriverContext& context);
Outcome ClearMemory(DriverContext& context);

// The entry of the driver table.
extern const InstrumentDriver kDriver;

}  // namespace zemat::family_b
