#include "instruments/family_b/reply_fields.h"

#include "base/text_helpers.h"

namespace zemat::family_b {

namespace {

// A fixed-width text field: characters first..first+count-1, stored trimmed of blanks.
struct TextField {
  int first;
  int count;
  int field;
};

void StoreTrimmed(CustomerRecord& customer, std::string_view reply, const TextField& f) {
  customer.Set(f.field, TrimBlanks(Mid(reply, f.first, f.count)));
}

// The installation number comes with control characters around it, and "00" is not a valid entry
// there: the instrument's first entry is "01".
void StoreInstallation(CustomerRecord& customer, std::string_view text) {
  std::string value = TrimControls(text);
  if (value == "00") value = "01";
  customer.Set(customer_field::Installation, value);
}

constexpr TextField kPart1[] = {{7, 16, 0}, {23, 30, 1}, {53, 30, 2}, {83, 5, 3}, {88, 25, 4}, {113, 15, 5}};
constexpr TextField kPart2[] = {{15, 30, 8}, {45, 30, 9}, {75, 5, 10}, {80, 25, 11}, {105, 25, 12}};
constexpr TextField kPart3[] = {{7, 30, 13}, {37, 30, 14}, {67, 10, 15}, {77, 30, 16}};
constexpr TextField kPart4[] = {{7, 30, 17}, {37, 30, 18}, {67, 30, 19}, {97, 30, 7}};

}  // namespace

void StorePlusCustomerPart(CustomerRecord& customer, int part, std::string_view reply) {
  auto store = [&](const auto& fields) {
    for (const TextField& f : fields) StoreTrimmed(customer, reply, f);
  };
  switch (part) {
    case 1: store(kPart1); break;
    case 2:
      StoreInstallation(customer, Mid(reply, 7, 8));
      store(kPart2);
      break;
    case 3: store(kPart3); break;
    case 4: store(kPart4); break;
    default: break;
  }
}

void StorePlainCustomer(CustomerRecord& customer, std::string_view reply) {
  customer.Set(customer_field::Number, Mid(reply, 1, 16));
  StoreInstallation(customer, Mid(reply, 17, 2));
  customer.Set(customer_field::Name, TrimBlanks(Mid(reply, 19, 24)));
}

}  // namespace zemat::family_b
