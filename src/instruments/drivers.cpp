#include "instruments/driver.h"
#include "instruments/family_a/driver.h"
#include "instruments/family_b/driver.h"
#include "instruments/family_c/driver.h"

namespace zemat {

namespace {
// A new family is one more line here (and its folder).
const InstrumentDriver* const kDrivers[] = {&family_a::kDriver, &family_b::kDriver, &family_c::kDriver};
}  // namespace

std::span<const InstrumentDriver* const> InstrumentDrivers() { return kDrivers; }

const InstrumentDriver& DriverOf(Family family) {
  for (const InstrumentDriver* driver : kDrivers)
    if (driver->family == family) return *driver;
  return *kDrivers[0];  // unreachable: every family has its driver (a test walks them all)
}

const InstrumentDriver* FindDriver(std::string_view id) {
  for (const InstrumentDriver* driver : kDrivers)
    if (driver->id == id) return driver;
  return nullptr;
}

}  // namespace zemat
