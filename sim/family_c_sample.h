#pragma once
// The memory a simulated "WL6100"/"WL9100" starts with when no test fills it: customers,
// inspectors and records of every type (header only, single, test series, corrected draft).
#include "sim/family_c_model.h"

namespace zemat::sim::family_c {

// Adds `records` sample records (cycling through the types) and three customers, two inspectors.
void AddSampleMemory(FamilyCModel& model, int records);

}  // namespace zemat::sim::family_c
