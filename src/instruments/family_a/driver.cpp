/*
 * The family A entry of the driver table, pairing the cable and names with its info, read, clear
 * and decode operations.
 */
#include "instruments/family_a/driver.h"

#include "instruments/family_a/cable.h"
#include "instruments/family_a/database.h"

namespace zemat::family_a {

const InstrumentDriver kDriver{
    Family::A,  "a", "QVR310", kInstrumentName, "database entries", kCable,
    false,      {},  &ShowInfo, &ReadMemory, &ClearMemory,     &DecodeReadout,
};

}  // namespace zemat::family_a
