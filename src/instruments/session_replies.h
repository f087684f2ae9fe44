#pragma once
// The short replies that families B and C answer alike: memory counters, fuel table and inspector
// records. Pure text in, values out; garbage reads as 0 or empty, nothing is read outside a reply.
#include <map>
#include <string>
#include <string_view>

#include "instruments/reference_tables.h"

namespace zemat {

// The "R301" reply: four 5-character numbers (a missing or non-numeric part gives 0); family C
// adds a 2-character customer format.
struct MemoryCounters {
  int measurements = 0;            // characters 1-5
  int customers = 0;               // 6-10
  int extra = 0;                   // 11-15
  int inspectors = 0;              // 16-20
  bool extendedCustomers = false;  // 21-22 above 0 (family C)
};
MemoryCounters ParseMemoryCounters(std::string_view reply);
// Copies the four counts into the instrument state.
void StoreMemoryCounters(InstrumentState& instrument, const MemoryCounters& counters);

// "R402": field 1 of the ';'-separated reply, limited to 0..16 (the instruments hold no more names;
// a negative count means none).
int FuelCountFromReply(std::string_view reply);
// "R401nn": field 3 of the ';'-separated reply, not trimmed; empty when the reply has fewer fields.
std::string FuelNameFromReply(std::string_view reply);

// "R306nnnnn": characters 1-3, 4-33, 34-63, 64-68, 69-93, 94-108, each without surrounding blanks.
void StoreInspector(InspectorRecord& inspector, std::string_view reply);
// An answered reply that families B and C answer alike (serial number "R004", version "R002",
// fuel table "R402"/"R401nn", counters "R301") into the instrument state; false for any other.
bool StoreCommonReply(InstrumentState& instrument, const std::string& command, const std::string& reply);
// The inspector table from the replies by inspector number: as many slots as came one after the
// other from the first.
void StoreInspectors(InstrumentState& instrument, const std::map<int, std::string>& replies);

}  // namespace zemat
