/*
 * Decodes single fixed-width family C replies into values, each through loose number parsing or
 * blank trimming of Mid slices, so short or garbled text yields 0 or empty.
 */
#include "instruments/family_c/replies.h"

#include "base/text_helpers.h"

namespace zemat::family_c {

namespace {
int Number(std::string_view reply, int first, int count) { return StrToIntLoose(Mid(reply, first, count)); }
}  // namespace

int ModelCodeFromReply(std::string_view reply) {
  const int model = StrToIntLoose(reply);
  // "12" or "14" gives 4; "13" or garbage gives -1.
  return (model == 12 || model == 14) ? 4 : -1;
}

int LanguageIndexFromReply(std::string_view reply) {
  // A reply starting "007" gives 4 and one starting "abc" gives 0.
  return static_cast<int>(ClampInt(Number(reply, 1, 3), 0, 4));
}

void StoreCustomerPart(CustomerRecord& customer, int part, std::string_view reply) {
  auto take = [&](int field, int first, int count) { customer.Set(field, TrimBlanks(Mid(reply, first, count))); };
  switch (part) {
    case 1:
      take(customer_field::Number, 6, 16);
      take(customer_field::Name, 22, 30);
      break;
    case 2: take(customer_field::Installation, 6, 16); break;
    case 3:
      take(customer_field::Intervention, 6, 16);
      take(customer_field::PlantCode, 22, 16);
      break;
    // Part 4 and any other part number store nothing.
    default:
      break;
  }
}

}  // namespace zemat::family_c
