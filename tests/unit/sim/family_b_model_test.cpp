/*
 * Tests drive FamilyBModel through Answer, which takes one command string and returns an optional
 * reply: nullopt for no reply at all, "?" for a command it rejects, and "" for a request that
 * finds nothing. FamilyBOptions given to the constructor choose the plain or plus data format, the
 * memory's counts and a record with an impossible date. The last test encodes a draft record
 * directly with family_b::EncodeDraft.
 */
#include "sim/family_b_model.h"

#include <gtest/gtest.h>

namespace zemat::sim {
namespace {

// Only the plus model accepts W3071, and its R001 identity reply adds " Plus" to the same unit
// name.
TEST(FamilyBModel, TellsPlusFromPlainByTheDataFormatCommand) {
  FamilyBModel plain;
  FamilyBOptions o;
  o.plus = true;
  FamilyBModel plus(o);
  EXPECT_EQ(plain.Answer("W3071"), "?");
  EXPECT_EQ(plus.Answer("W3071"), "OK");
  EXPECT_EQ(plain.Answer("R001"), "RZ470");
  EXPECT_EQ(plus.Answer("R001"), "RZ470 Plus");
}

// W9521 gets nullopt rather than "?", and the model's speed stays 115200 from then on; only
// PortClosed brings it back to 9600.
TEST(FamilyBModel, PlusSwitchesToTheHighSpeedUntilThePortCloses) {
  FamilyBOptions o;
  o.plus = true;
  FamilyBModel model(o);
  EXPECT_EQ(model.LineSpeed(), 9600);
  EXPECT_EQ(model.Answer("W9521"), std::nullopt) << "no answer at either speed";
  EXPECT_EQ(model.LineSpeed(), 115200);
  model.PortClosed();
  EXPECT_EQ(model.LineSpeed(), 9600);
}

// The R301 reply is four five-digit counts, traced from the options: 00012 records, 00003
// customers, 00140 extra records, 00002 inspectors.
TEST(FamilyBModel, CountersDescribeTheMemory) {
  FamilyBOptions o;
  o.recordCount = 12;
  o.customerCount = 3;
  o.inspectorCount = 2;
  o.extraRecords = 140;
  FamilyBModel model(o);
  EXPECT_EQ(model.Answer("R301"), "00012000030014000002");
  EXPECT_EQ(model.Answer("R402"), "5;0");
  EXPECT_EQ(model.Answer("R40101"), "1;11;Gasolio");
  EXPECT_EQ(model.Answer("R40106"), "");
}

TEST(FamilyBModel, EraseCommandsEmptyTheirMemory) {
  FamilyBModel model;
  EXPECT_EQ(model.Answer("V426671932083"), "OK");
  EXPECT_EQ(model.Answer("R301"), "00000000020000000002");
  EXPECT_EQ(model.Answer("R30200000"), "");
  EXPECT_EQ(model.Answer("I798898563904"), "OK");
  EXPECT_EQ(model.Answer("R301"), "00000000000000000002");
}

TEST(FamilyBModel, SampleMemoryHoldsEveryRecordType) {
  FamilyBOptions o;
  o.recordCount = 5;
  FamilyBModel model(o);
  std::string types;
  for (int k = 0; k < 5; ++k) {
    // The index is five digits, so k = 3 asks "R30200003"; the "0" branch never runs here because
    // k stays below 10.
    const auto reply = model.Answer("R30200" + std::string(k < 10 ? "00" : "0") + std::to_string(k));
    ASSERT_TRUE(reply);
    // A plain record with a customer starts with a four-digit customer number and a backslash, so
    // its type sits at offset 5. Otherwise the type starts the reply.
    const size_t start = reply->find('\\') == 4 ? 5 : 0;  // plain: prefix only with a customer
    types += reply->substr(start, 2) + " ";
  }
  EXPECT_EQ(types, "02 03 01 09 03 ");
}

TEST(FamilyBModel, FollowUpBlockNumberIsPaddedWithBlanks) {
  FamilyBOptions o;
  o.recordCount = 5;
  FamilyBModel model(o);
  // The block number fills five characters right-aligned with blanks, so "    1" finds block 1 (98
  // characters) but "00001" does not.
  const auto block = model.Answer("R305    1");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), 98u);
  EXPECT_EQ(model.Answer("R30500001"), "") << "a zero-padded number finds no block";
}

TEST(FamilyBModel, RecordPrefixFollowsTheDataFormat) {
  FamilyBOptions o;
  o.recordCount = 3;
  o.customerCount = 2;
  FamilyBModel plain(o);
  o.plus = true;
  FamilyBModel plus(o);
  // In the plain format only a record with a customer gets the "0001\" prefix, and record 0 here
  // has none. In plus, every record gets a five-digit prefix and a backslash, even one numbered
  // 00000.
  EXPECT_EQ(plain.Answer("R30200000")->substr(0, 2), "02") << "no customer, no prefix";
  EXPECT_EQ(plain.Answer("R30200001")->substr(0, 7), "0001\\03");
  EXPECT_EQ(plus.Answer("R30200000")->substr(0, 8), "00000\\02");
  EXPECT_EQ(plus.Answer("R30200002")->substr(0, 8), "00002\\01");
}

TEST(FamilyBModel, CustomerRequestsFollowTheDataFormat) {
  FamilyBOptions o;
  o.customerCount = 1;
  FamilyBModel plain(o);
  o.plus = true;
  FamilyBModel plus(o);
  // Plain answers a customer with one R303 request. Plus splits it into parts asked as R3031,
  // R3032 and so on, and rejects R3035 with "?".
  EXPECT_EQ(plain.Answer("R30300000")->substr(0, 18), "CUST-1000        1");
  EXPECT_EQ(plus.Answer("R30310000")->substr(6, 9), "CUST-1000");
  EXPECT_EQ(plus.Answer("R30320000")->substr(6, 1), "1");
  EXPECT_EQ(plus.Answer("R30350000"), "?");
  EXPECT_EQ(plain.Answer("R30300001"), "");
}

TEST(FamilyBModel, ImpossibleDateOnRequest) {
  FamilyBOptions o;
  o.recordCount = 4;
  o.impossibleDate = true;
  FamilyBModel model(o);
  const std::string reply = *model.Answer("R30200003");
  EXPECT_NE(reply.find("260431"), std::string::npos) << reply;
}

TEST(FamilyBModel, UnknownCommandsGetAQuestionMark) {
  FamilyBModel model;
  EXPECT_EQ(model.Answer("X"), "?");
  EXPECT_EQ(model.Answer("R302abcde"), "?");
  // An empty command gets an empty reply, not "?".
  EXPECT_EQ(model.Answer(""), "");
}

TEST(FamilyBRecords, NumbersAreZeroPaddedAndMissingReadingsDashed) {
  family_b::DraftRecord d;
  d.when = {26, 12, 8, 14, 3};
  d.draft10 = -12;
  // The date and time fields come after the type "09", and draft10 fills the six characters from
  // offset 26. For example, -12 keeps its sign inside the width as "-00012".
  EXPECT_EQ(family_b::EncodeDraft(d), "0912612081403             -00012");
  d.draft10 = std::nullopt;
  EXPECT_EQ(family_b::EncodeDraft(d).substr(26), "------");
  d.draft10 = 12345678;
  // A value too wide for six characters is clamped to all nines rather than cut off.
  EXPECT_EQ(family_b::EncodeDraft(d).substr(26), "999999");
}

}  // namespace
}  // namespace zemat::sim
