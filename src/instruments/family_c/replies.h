#pragma once
// Reading the short fixed-width replies of a family C instrument: counters, model, language,
// fuel count, customer and inspector records. Pure text in, values out; garbage reads as 0/empty.
#include <string_view>

#include "instruments/reference_tables.h"

namespace zemat::family_c {

// The "R301" reply: four 5-character counts, then a 2-character customer format.
struct Counters {
  int measurements = 0;  // positions 1-5
  int customers = 0;     // 6-10
  int extra = 0;         // 11-15
  int inspectors = 0;    // 16-20
  bool extendedCustomers = false;  // 21-22 above 0
};
Counters ParseCounters(std::string_view reply);

// "R005": 12 and 14 are the instruments that deliver NOx data with their test series (code 4);
// every other answer gives -1.
int ModelCodeFromReply(std::string_view reply);

// "R1400": the number in the first three characters, limited to 0..4.
int LanguageIndexFromReply(std::string_view reply);

// "R402": field 1 of the ';'-separated reply, limited to 0..16.
int FuelCountFromReply(std::string_view reply);

// "R401nn": field 3 of the ';'-separated reply (not trimmed; the caller cuts it to 30 characters).
std::string FuelNameFromReply(std::string_view reply);

// Stores the fields that family C shows from customer reply part 1..4 ("R3031".."R3034"); the
// texts are stripped of blanks and cut to the field lengths. Part 4 carries nothing we show.
void StoreCustomerPart(CustomerRecord& customer, int part, std::string_view reply);

// "R306nnnnn": positions 1 (3), 4 (30), 34 (30), 64 (5), 69 (25), 94 (15), stripped of blanks.
void StoreInspector(InspectorRecord& inspector, std::string_view reply);

}  // namespace zemat::family_c
