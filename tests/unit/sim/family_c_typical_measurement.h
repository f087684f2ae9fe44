#pragma once
// One family C measurement with every reading set, each to a value of its own, so that a field
// read from the wrong place or with the wrong scale shows.
#include "sim/family_c_records.h"

namespace zemat::testing {

inline sim::family_c::Measurement TypicalFamilyCMeasurement() {
  sim::family_c::Measurement v;
  v.airTemp = 21.5;
  v.flueTemp = 180.4;
  v.boilerTemp = 65;
  v.o2 = 4.5;
  v.co2 = 11.2;
  v.co = 12;
  v.co0 = 15;
  v.no = 40;
  v.pressure = -0.12;
  v.lambda = 1.27;
  v.qa = 6.5;
  v.eta = 93.5;
  v.fuelFlow = 1.2;
  v.soot = 1.0;
  return v;
}

}  // namespace zemat::testing
