/*
 * Tests the parsers that turn family C replies into memory counters, a model code, a language
 * index, a fuel count and name, and customer and inspector fields. Each parser takes the raw reply
 * text. The cases pin down what short, empty, signed and non-numeric replies give and where values
 * are clamped.
 */
#include "instruments/family_c/replies.h"

#include <gtest/gtest.h>

namespace zemat::family_c {
namespace {

TEST(FamilyCReplies, CounterReplyGivesFourCountsAndTheCustomerFormat) {
  struct Case {
    const char* reply;
    MemoryCounters expected;
  };
  // There are four 5-character counts: "00012000030014000002" gives 12, 3, 140, 2. Only " 1" after
  // them marks the extended customer format. A non-numeric count ("abcde", "xxxxx") reads as 0.
  const Case cases[] = {
      {"00012000030000000002 1", {12, 3, 0, 2, true}},
      {"00012000030014000002", {12, 3, 140, 2, false}},  // no format: normal customers
      {"00012000030000000002 0", {12, 3, 0, 2, false}},
      {"00012000030000000002-1", {12, 3, 0, 2, false}},
      {"0001200003", {12, 3, 0, 0, false}},  // short reply: missing counts are 0
      {"", {0, 0, 0, 0, false}},
      {"abcde00003xxxxx000020x", {0, 3, 0, 2, false}},
  };
  for (const Case& c : cases) {
    const MemoryCounters got = ParseMemoryCounters(c.reply);
    EXPECT_EQ(got.measurements, c.expected.measurements) << c.reply;
    EXPECT_EQ(got.customers, c.expected.customers) << c.reply;
    EXPECT_EQ(got.extra, c.expected.extra) << c.reply;
    EXPECT_EQ(got.inspectors, c.expected.inspectors) << c.reply;
    EXPECT_EQ(got.extendedCustomers, c.expected.extendedCustomers) << c.reply;
  }
}

TEST(FamilyCReplies, OnlyModels12And14DeliverNoxData) {
  // Read as a number, so "014" maps like "14". Any other reply gives -1.
  const std::pair<const char*, int> cases[] = {{"14", 4}, {"12", 4}, {"13", -1}, {"", -1}, {"WL", -1}, {"014", 4}};
  for (const auto& [reply, code] : cases) EXPECT_EQ(ModelCodeFromReply(reply), code) << reply;
}

TEST(FamilyCReplies, LanguageIndexComesFromTheFirstThreeCharactersLimitedTo0To4) {
  // Only the first three characters count, so "0021" gives 2. Values are clamped to 0 to 4: "9" →
  // 4 and "-3" → 0.
  const std::pair<const char*, int> cases[] = {{"004", 4}, {"4", 4}, {"9", 4}, {"2  ", 2},  {"0021", 2},
                                               {"-3", 0},  {"", 0},  {"x", 0}, {"  1", 1}};
  for (const auto& [reply, index] : cases) EXPECT_EQ(LanguageIndexFromReply(reply), index) << reply;
}

TEST(FamilyCReplies, FuelCountIsTheFirstFieldLimitedTo16) {
  // The first field before ';' is clamped to 0 to 16. A missing field gives 0.
  const std::pair<const char*, int> cases[] = {{"20;30", 16}, {"16;30", 16}, {"3;x", 3}, {"", 0}, {"-2;1", 0}, {"7", 7}};
  for (const auto& [reply, count] : cases) EXPECT_EQ(FuelCountFromReply(reply), count) << reply;
}

TEST(FamilyCReplies, FuelNameIsTheThirdField) {
  EXPECT_EQ(FuelNameFromReply("3;12;Gasolio"), "Gasolio");
  // Returned as-is, spaces included. A missing third field gives empty text.
  EXPECT_EQ(FuelNameFromReply("3;12; Gasolio ;x"), " Gasolio ");
  EXPECT_EQ(FuelNameFromReply("3;12"), "");
}

std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(FamilyCReplies, CustomerPartsFillNumberNameInstallationInterventionAndPlant) {
  CustomerRecord c;
  // Characters 1-5 carry the index; the fields start at 6.
  StoreCustomerPart(c, 1, "0003 " + Pad(" K-0815", 16) + Pad("Rossi Impianti srl", 30) + "rest");
  StoreCustomerPart(c, 2, "0003 " + Pad("INST-77", 16) + Pad("Via Roma 1", 30));
  StoreCustomerPart(c, 3, "0003 " + Pad("INT-2026-001", 16) + Pad("PLANT 42", 16) + "x");
  StoreCustomerPart(c, 4, "0003 " + Pad("Bolzano", 30) + "0471 000000");
  EXPECT_EQ(c.fields[0], "K-0815");
  EXPECT_EQ(c.fields[1], "Rossi Impianti srl");
  EXPECT_EQ(c.fields[6], "INST-77");
  EXPECT_EQ(c.fields[20], "INT-2026-001");
  EXPECT_EQ(c.fields[21], "PLANT 42");
  EXPECT_EQ(c.fields[7], "");  // no family C column uses part 4
}

TEST(FamilyCReplies, ShortCustomerRepliesLeaveTheMissingFieldsEmpty) {
  CustomerRecord c;
  c.fields[1] = "old name";
  // A short part still overwrites every field it owns, so the old name is cleared rather than
  // kept.
  StoreCustomerPart(c, 1, "0000 12");
  EXPECT_EQ(c.fields[0], "12");
  EXPECT_EQ(c.fields[1], "");
  StoreCustomerPart(c, 3, "");
  EXPECT_EQ(c.fields[20], "");
  EXPECT_EQ(c.fields[21], "");
}

TEST(FamilyCReplies, InspectorFieldsAreCutAtTheirPositionsAndStripped) {
  // Trailing spaces are stripped from each fixed-width field. Field 0 comes from the first two
  // characters.
  std::string reply = "07 ";
  reply += std::string("Mario Bianchi") + std::string(17, ' ');  // 4-33
  reply += std::string("Servizi Nord") + std::string(18, ' ');   // 34-63
  reply += "39100";                                              // 64-68
  reply += std::string("Bolzano") + std::string(18, ' ');        // 69-93
  reply += "0471 123456    ";                                    // 94-108
  InspectorRecord i;
  StoreInspector(i, reply);
  EXPECT_EQ(i.fields[0], "07");
  EXPECT_EQ(i.fields[1], "Mario Bianchi");
  EXPECT_EQ(i.fields[2], "Servizi Nord");
  EXPECT_EQ(i.fields[3], "39100");
  EXPECT_EQ(i.fields[4], "Bolzano");
  EXPECT_EQ(i.fields[5], "0471 123456");
}

}  // namespace
}  // namespace zemat::family_c
