#pragma once
// Reading the short fixed-width replies of a family C instrument: counters, model, language,
// fuel count, customer and inspector records. Pure text in, values out; garbage reads as 0/empty.
#include <string_view>

#include "instruments/reference_tables.h"
#include "instruments/session_replies.h"

namespace zemat::family_c {

// "R005": 12 and 14 are the instruments that deliver NOx data with their test series (code 4);
// every other answer gives -1.
int ModelCodeFromReply(std::string_view reply);

// "R1400": the number in the first three characters, limited to 0..4.
int LanguageIndexFromReply(std::string_view reply);

// Stores the fields that family C shows from customer reply part 1..4 ("R3031".."R3034"); the
// texts are stripped of blanks and cut to the field lengths. Part 4 carries nothing we show.
void StoreCustomerPart(CustomerRecord& customer, int part, std::string_view reply);

}  // namespace zemat::family_c
