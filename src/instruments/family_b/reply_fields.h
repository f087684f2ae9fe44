#pragma once
// The short fixed-width and ';'-separated replies of a family B instrument: memory counters, fuel
// table, customer and inspector records. Pure text in, values out; garbage reads as 0 or empty,
// and nothing is read outside a reply.
#include <string>
#include <string_view>

#include "instruments/reference_tables.h"

namespace zemat::family_b {

// The "R301" reply: four 5-character numbers; a missing or non-numeric part gives 0.
struct MemoryCounters {
  int measurements = 0;  // characters 1-5
  int customers = 0;     // 6-10
  int extra = 0;         // 11-15
  int inspectors = 0;    // 16-20
};
MemoryCounters ParseMemoryCounters(std::string_view reply);
// Copies the counters into the instrument state.
void StoreMemoryCounters(InstrumentState& instrument, const MemoryCounters& counters);

// "R402": field 1 of the ';'-separated reply, limited to 0..16 (the instrument has no more names).
int FuelCountFromReply(std::string_view reply);
// "R401nn": field 3 of the ';'-separated reply, not trimmed; empty when the reply has fewer fields.
std::string FuelNameFromReply(std::string_view reply);

// Customer reply part 1..4 of a Plus instrument ("R3031".."R3034"): stores its fields into
// `customer`. Any other part number stores nothing.
void StorePlusCustomerPart(CustomerRecord& customer, int part, std::string_view reply);
// Customer reply of a plain instrument ("R303"): customer number (untrimmed), field 6 and name.
void StorePlainCustomer(CustomerRecord& customer, std::string_view reply);
// "R306nnnnn": characters 1-3, 4-33, 34-63, 64-68, 69-93, 94-108, each without surrounding blanks.
void StoreInspector(InspectorRecord& inspector, std::string_view reply);

}  // namespace zemat::family_b
