/*
 * Fills an instrument state from one input line: a flag, a fuel count and a customer count. The
 * serial text is fixed, and every name is made up from its item number.
 */
#include "support/instrument_line.h"

#include <string>

namespace zemat::fuzz {

void ReadInstrumentLine(std::string_view line, InstrumentLine& out) {
  auto at = [&](size_t i) { return i < line.size() ? line[i] : '\0'; };
  // For both counts, digits give 0-9 and 'A'-'G' give 10-16. Anything else, a missing character
  // included, gives the fallback.
  auto count = [](char c, int fallback) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'G') return c - 'A' + 10;
    return fallback;
  };
  out.flag = at(0) == '1';
  InstrumentState& inst = out.instrument;
  inst.SerialText = "47012345";
  inst.FuelCount = count(at(1), 5);
  for (int i = 1; i <= inst.FuelCount; ++i) inst.SetFuelName(i, "Fuel " + std::to_string(i));
  inst.StoredCustomers = count(at(2), 3);
  for (int i = 1; i <= inst.StoredCustomers; ++i) {
    // Customers are filled from index 1 up to the count, like the fuel names.
    CustomerRecord& customer = inst.CustomerTable[static_cast<size_t>(i)];
    customer.Set(customer_field::Number, "K" + std::to_string(i));
    customer.Set(customer_field::Name, "Name " + std::to_string(i));
    customer.Set(customer_field::Installation, "Plant " + std::to_string(i));
    customer.Set(customer_field::Intervention, "Job " + std::to_string(i));
    customer.Set(customer_field::PlantCode, "Code " + std::to_string(i));
  }
  inst.ModelCode = out.flag ? 4 : -1;
}

}  // namespace zemat::fuzz
