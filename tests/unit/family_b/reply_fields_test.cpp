/*
 * Checks the family B reply parsers against hand-written texts and against replies built by the
 * simulator's encoders. Memory counters are read as four five-character numbers. Fuel replies are
 * split on ';'. Customer and inspector replies are stored into fixed-width record fields. The
 * encoder round trips show that parser and simulator agree on the layout, and the hand-written
 * cases pin down short, overlong, blank and non-numeric input.
 */
#include "instruments/family_b/reply_fields.h"

#include <gtest/gtest.h>

#include "sim/family_b_records.h"

namespace zemat::family_b {
namespace {

namespace sb = sim::family_b;

// Traced slicing: "00012000030014000002" gives 00012, 00003, 00140, 00002. A short reply leaves
// the missing counters at 0, and a 21st character is ignored. In the last case "  12 " reads 12, "
// abc-" and "----0" read 0, and the final slice "0002" is only four characters long yet still
// reads 2.
TEST(MemoryCounters, ReadFourFiveCharacterNumbers) {
  const struct {
    const char* reply;
    MemoryCounters expected;
  } cases[] = {
      {"00012000030014000002", {12, 3, 140, 2}},
      {"0001200003", {12, 3, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"000120000300140000021", {12, 3, 140, 2}},
      {"  12  abc-----00002", {12, 0, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const MemoryCounters got = ParseMemoryCounters(c.reply);
    EXPECT_EQ(got.measurements, c.expected.measurements);
    EXPECT_EQ(got.customers, c.expected.customers);
    EXPECT_EQ(got.extra, c.expected.extra);
    EXPECT_EQ(got.inspectors, c.expected.inspectors);
  }
}

TEST(FuelTable, CountIsFieldOneLimitedToSixteen) {
  // The count is the text before the first ';' (or the whole reply when there is none), limited to
  // 16, so "20;0" gives 16. Non-numeric, negative or empty input gives 0.
  const std::pair<const char*, int> cases[] = {{"5;0", 5}, {"20;0", 16}, {"16", 16}, {"", 0}, {"x;3", 0}, {"-3;0", 0}};
  for (const auto& [reply, count] : cases) EXPECT_EQ(FuelCountFromReply(reply), count) << reply;
}

TEST(FuelTable, NameIsFieldThree) {
  // The name is the third ';'-separated field, kept with its blanks. A missing or empty third
  // field gives "", and anything after a fourth ';' is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"3;12;Gasolio", "Gasolio"}, {"3;12", ""}, {"3;12;", ""}, {"3;12; Olio comb. ;x", " Olio comb. "}, {"", ""}};
  for (const auto& [reply, name] : cases) EXPECT_EQ(FuelNameFromReply(reply), name) << reply;

  // SetFuelName keeps at most 30 characters, so a 40-character name arrives as 30 'x'.
  InstrumentState state;
  state.SetFuelName(1, FuelNameFromReply("1;1;" + std::string(40, 'x')));
  EXPECT_EQ(state.FuelNames[1], std::string(30, 'x'));
}

TEST(CustomerReplies, PlusPartsFillTheirFields) {
  sb::Customer c;
  for (size_t f = 0; f < c.fields.size(); ++f) c.fields[f] = "F " + std::to_string(f);  // fits the narrowest field (5)
  // Field 6 is treated specially by the parser (see FieldSixDropsControlsAndNeverReadsZero), so it
  // gets a two-digit value that the round trip expects back unchanged.
  c.fields[6] = "07";
  CustomerRecord record;
  // Field 20 lies past the simulator's customer fields, so it must stay empty after all four parts
  // are stored.
  for (int part = 1; part <= 4; ++part) StorePlusCustomerPart(record, part, sb::EncodePlusCustomerPart(c, 0, part));
  for (size_t f = 0; f < c.fields.size(); ++f) EXPECT_EQ(record.fields[f], c.fields[f]) << "field " << f;
  EXPECT_EQ(record.fields[20], "");
}

TEST(CustomerReplies, LongTextsAreCutToTheFieldLength) {
  sb::Customer c;
  c.fields[0] = "1234567890123456";
  c.fields[3] = "20100";
  c.fields[1] = std::string(30, 'N');
  CustomerRecord record;
  // The tail appended after the encoded part lands in no field: each field is cut at its width,
  // and the 16-character number and the 30-character name come back whole.
  StorePlusCustomerPart(record, 1, sb::EncodePlusCustomerPart(c, 0, 1) + "overlong tail");
  EXPECT_EQ(record.fields[0], "1234567890123456");
  EXPECT_EQ(record.fields[1], std::string(30, 'N'));
  EXPECT_EQ(record.fields[3], "20100");
  // Only parts 1 to 4 exist, so part 5 leaves the record as it was.
  StorePlusCustomerPart(record, 5, "anything");  // no such part: nothing changes
  EXPECT_EQ(record.fields[0], "1234567890123456");
}

TEST(CustomerReplies, FieldSixDropsControlsAndNeverReadsZero) {
  // In a plain reply the customer number takes 16 characters and field 6 takes characters 17-18.
  // "00" is stored as "01", a leading blank is trimmed, and two blanks give "".
  const std::pair<std::string, const char*> plain[] = {{"00", "01"}, {" 7", "7"}, {"12", "12"}, {"  ", ""}};
  for (const auto& [chars, expected] : plain) {
    CustomerRecord record;
    StorePlainCustomer(record, "K-0001          " + chars + "Rossi Mario");
    EXPECT_EQ(record.fields[6], expected) << '"' << chars << '"';
    EXPECT_EQ(record.fields[0], "K-0001          ") << "the customer number is kept as sent";
    EXPECT_EQ(record.fields[1], "Rossi Mario");
  }
  CustomerRecord record;
  // In a Plus part 2 reply the tab and carriage return are dropped, and the zero value still
  // becomes "01".
  StorePlusCustomerPart(record, 2, "200000\t00\r     " + std::string(10, 'x'));
  EXPECT_EQ(record.fields[6], "01");
}

TEST(CustomerReplies, ShortRepliesLeaveFieldsEmpty) {
  CustomerRecord record;
  // Fields whose positions lie past the end of a short reply stay empty instead of failing the
  // store.
  StorePlainCustomer(record, "K1");
  EXPECT_EQ(record.fields[0], "K1");
  EXPECT_EQ(record.fields[6], "");
  EXPECT_EQ(record.fields[1], "");
  StorePlusCustomerPart(record, 4, "4");
  EXPECT_EQ(record.fields[7], "");
}

TEST(InspectorReplies, SixTrimmedFields) {
  sb::Inspector in;
  in.fields = {"7", "Bianchi Luca", "Via Roma 1", "20100", "Milano", "02-5551234"};
  InspectorRecord record;
  StoreInspector(record, sb::EncodeInspector(in));
  for (size_t f = 0; f < in.fields.size(); ++f) EXPECT_EQ(record.fields[f], in.fields[f]) << "field " << f;
  // An empty reply clears the name again, so storing an inspector overwrites every field rather
  // than merging.
  StoreInspector(record, "");
  EXPECT_EQ(record.fields[1], "");
}

}  // namespace
}  // namespace zemat::family_b
