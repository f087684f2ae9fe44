#pragma once
// The family C driver: the "WL6100" and "WL9100" over the direct session.
#include "instruments/driver.h"

namespace zemat::family_c {

Outcome ShowInfo(DriverContext& context, InstrumentIdentity& shown);
Readout ReadMemory(DriverContext& context);
Outcome ClearMemory(DriverContext& context);

// The entry of the driver table.
extern const InstrumentDriver kDriver;

}  // namespace zemat::family_c
