#include "instruments/family_c/replies.h"

#include <array>

#include "link/text_helpers.h"

namespace zemat::family_c {

namespace {
int Number(std::string_view reply, int first, int count) { return StrToIntLoose(Mid(reply, first, count)); }
}  // namespace

Counters ParseCounters(std::string_view reply) {
  Counters c;
  c.measurements = Number(reply, 1, 5);
  c.customers = Number(reply, 6, 5);
  c.extra = Number(reply, 11, 5);
  c.inspectors = Number(reply, 16, 5);
  c.extendedCustomers = Number(reply, 21, 2) > 0;
  return c;
}

int ModelCodeFromReply(std::string_view reply) {
  const int model = StrToIntLoose(reply);
  return (model == 12 || model == 14) ? 4 : -1;
}

int LanguageIndexFromReply(std::string_view reply) {
  return static_cast<int>(ClampInt(Number(reply, 1, 3), 0, 4));
}

int FuelCountFromReply(std::string_view reply) {
  int pos = 1;
  // A negative count means no names, exactly as 0 does.
  return static_cast<int>(ClampInt(StrToIntLoose(NextField(reply, pos, FieldEnd::FamilyBC)), 0, 16));
}

std::string FuelNameFromReply(std::string_view reply) {
  int pos = 1;
  NextField(reply, pos, FieldEnd::FamilyBC);
  NextField(reply, pos, FieldEnd::FamilyBC);
  return NextField(reply, pos, FieldEnd::FamilyBC);
}

void StoreCustomerPart(CustomerRecord& customer, int part, std::string_view reply) {
  auto take = [&](int field, int first, int count) { customer.Set(field, TrimBlanks(Mid(reply, first, count))); };
  switch (part) {
    case 1:
      take(0, 6, 16);   // customer number
      take(1, 22, 30);  // customer name
      break;
    case 2:
      take(6, 6, 16);  // installation number
      break;
    case 3:
      take(20, 6, 16);   // intervention number
      take(21, 22, 16);  // plant code
      break;
    default:
      break;
  }
}

void StoreInspector(InspectorRecord& inspector, std::string_view reply) {
  struct Slice {
    int first, count;
  };
  constexpr std::array<Slice, 6> kSlices = {{{1, 3}, {4, 30}, {34, 30}, {64, 5}, {69, 25}, {94, 15}}};
  for (int field = 0; field < static_cast<int>(kSlices.size()); ++field)
    inspector.Set(field, TrimBlanks(Mid(reply, kSlices[field].first, kSlices[field].count)));
}

}  // namespace zemat::family_c
