#pragma once
// The customer records of a family B instrument (the replies it shares with family C are in
// instruments/session_replies.h). Pure text in, values out; garbage reads as 0 or empty,
// and nothing is read outside a reply.
#include <string>
#include <string_view>

#include "instruments/reference_tables.h"
#include "instruments/session_replies.h"

namespace zemat::family_b {

// Customer reply part 1..4 of a Plus instrument ("R3031".."R3034"): stores its fields into
// `customer`. Any other part number stores nothing.
void StorePlusCustomerPart(CustomerRecord& customer, int part, std::string_view reply);
// Customer reply of a plain instrument ("R303"): customer number (untrimmed), field 6 and name.
void StorePlainCustomer(CustomerRecord& customer, std::string_view reply);
}  // namespace zemat::family_b
