/*
 * Stores texts into the reference tables cut to the lengths the instruments use; a field number or
 * slot outside its range leaves the tables unchanged.
 */
#include "instruments/reference_tables.h"

namespace zemat {

namespace {
std::string Cut(std::string_view text, int length) {
  // substr stops at the text's end, so a text shorter than `length` is kept whole.
  return std::string(text.substr(0, static_cast<size_t>(length)));
}
}  // namespace

void CustomerRecord::Set(int field, std::string_view text) {
  if (field >= 0 && field < static_cast<int>(fields.size())) fields[field] = Cut(text, kLengths[field]);
}

void InspectorRecord::Set(int field, std::string_view text) {
  if (field >= 0 && field < static_cast<int>(fields.size())) fields[field] = Cut(text, kLengths[field]);
}

void InstrumentState::SetFuelName(int slot, std::string_view name) {
  if (slot >= 1 && slot <= kFuelSlots) FuelNames[slot] = Cut(name, kFuelNameLength);
}

}  // namespace zemat
