/*
 * Tests check the family_c record builders against the instrument's fixed-column layouts, using
 * Slice to read 1-based positions. They then check FamilyCModel, which answers commands like the
 * family B model but fills its memory through AddSingle, AddHeaderOnly, AddTestSeries and the
 * public customers and inspectors vectors. Block numbers come from the order of those Add calls
 * and from DeliversNox, so the tests add records before asking for them.
 */
#include "sim/family_c_model.h"

#include <gtest/gtest.h>

#include "unit/sim/family_c_typical_measurement.h"

namespace zemat::sim {
namespace {

using namespace family_c;

// 1-based slice, as the instrument's layouts count.
std::string Slice(const std::string& text, size_t first, size_t count) { return text.substr(first - 1, count); }

// A value is scaled and rounded to an integer, then zero-padded to its width. For example, 1.05 ×
// 100 is 105, which gives "0105" even though the floating-point product sits just below 105. A
// minus sign takes one place of the width. Values beyond the width clamp to nines or to "-99", and
// nullopt gives dashes.
TEST(FamilyCRecordBuilder, EncodesReadingsAsScaledZeroPaddedDigits) {
  struct Case {
    Reading value;
    int width, scale;
    const char* expected;
  };
  const Case cases[] = {
      {23.4, 4, 10, "0234"},   {1.05, 4, 100, "0105"}, {-1.2, 4, 10, "-012"}, {12.0, 5, 1, "00012"},
      {std::nullopt, 3, 10, "---"}, {123456.0, 5, 1, "99999"}, {-5000.0, 3, 1, "-99"}, {0.04, 3, 1, "000"},
      {1234.5, 6, 100, "123450"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeFixed(c.value, c.width, c.scale), c.expected) << c.expected;
}

TEST(FamilyCRecordBuilder, MeasurementRecordPutsEachValueAtItsPosition) {
  RecordHeader h;
  h.customerIndex = 12;
  h.inspector = 3;
  h.status = 1;
  h.packedDate = "2612081403";
  h.fuel = 7;
  const Measurement v = testing::TypicalFamilyCMeasurement();
  const std::string r = BuildMeasurementRecord(kSingle, h, v);
  // The record is 127 characters: a 14-character header, then the measurement part.
  ASSERT_EQ(r.size(), 127u);
  EXPECT_EQ(Slice(r, 1, 4), "0012");
  EXPECT_EQ(Slice(r, 5, 2), "03");
  EXPECT_EQ(Slice(r, 8, 4), "0000");
  // Measurement part from position 15: M p is position p + 14.
  const std::pair<size_t, const char*> fields[] = {
      {1, "02"},     {3, "1"},      {4, "2612081403"}, {14, "07"},    {21, "0215"}, {28, "01804"},
      {33, "045"},   {36, "00012"}, {41, "00015"},     {51, "112"},   {54, "0065"}, {58, "0935"},
      {67, "0127"},  {71, "-00012"}, {77, "065"},      {89, "010"},   {103, "0012"}, {109, "00040"},
  };
  // Each entry is traced from the typical measurement. For example, M21 is airTemp 21.5 at scale
  // 10, giving "0215" at position 35, and M71 is pressure -0.12 at scale 100, giving "-00012".
  for (const auto& [m, text] : fields) EXPECT_EQ(Slice(r, m + 14, std::string(text).size()), text) << "M" << m;
}

TEST(FamilyCRecordBuilder, BlocksAndDraftFollowTheirLayouts) {
  std::array<SubMeasurement, 3> subs{};
  subs[1].flueTemp = 181.1;
  subs[1].lambda = 1.28;
  // The block is three sub-measurements of 38 characters each (3 × 38 = 114), so subs[1] starts at
  // 39. Its flueTemp 181.1 gives "01811" there, with lambda 29 positions later. subs[0] is left
  // unset, so its flueTemp at 1 comes out as dashes.
  const std::string b = BuildSubMeasurementBlock(subs);
  ASSERT_EQ(b.size(), 114u);
  EXPECT_EQ(Slice(b, 39, 5), "01811");
  EXPECT_EQ(Slice(b, 39 + 29, 4), "0128");
  EXPECT_EQ(Slice(b, 1, 5), "-----");

  // The factor 1.05 sits at 74. The three readings follow at 78 in five-character fields: 25,
  // missing as dashes, and 0.
  const std::string a = BuildNoxBlock(1.05, {25.0, std::nullopt, 0.0});
  EXPECT_EQ(Slice(a, 74, 4), "0105");
  EXPECT_EQ(Slice(a, 78, 15), "00025-----00000");

  // Even with a default header, the draft record carries its type "18" at 15. Its value 12.3 at
  // scale 10 is "000123" at M24.
  const std::string d = BuildDraftRecord(RecordHeader{}, 12.3);
  EXPECT_EQ(Slice(d, 15, 2), "18");
  EXPECT_EQ(Slice(d, 24 + 14, 6), "000123");
}

TEST(FamilyCModel, AnswersIdentityCountersAndFuelNames) {
  FamilyCModel::Identity id;
  id.unit = "WL6100";
  id.modelNumber = 13;
  id.languageReply = "9";
  id.extendedCustomers = true;
  id.extraRecords = 140;
  FamilyCModel m(id);
  m.customers.resize(3);
  m.inspectors.resize(2);
  m.AddSingle({}, {});
  EXPECT_EQ(m.Answer("R001"), "WL6100");
  EXPECT_EQ(m.Answer("R005"), "13");
  EXPECT_EQ(m.Answer("R1400"), "9");
  // Unlike family B, the counter reply has a trailing " 1" here. Its record count is 1 from the
  // single AddSingle.
  EXPECT_EQ(m.Answer("R301"), "00001000030014000002 1");
  EXPECT_EQ(m.Answer("R402"), "16;30");
  EXPECT_EQ(m.Answer("R40101"), "1;0;Gasolio");
  EXPECT_EQ(m.Answer("R40117"), "");
  // The speed is 115200 from the start, with no switch command as in family B.
  EXPECT_EQ(m.LineSpeed(), 115200);
}

TEST(FamilyCModel, AnswersCustomerPartsInspectorsAndRecordsByIndex) {
  FamilyCModel m;
  m.customers.push_back({"K-0815", "Rossi", "INST-7", "INT-9", "PLANT-1"});
  m.inspectors.push_back({"07", "Bianchi", "Servizi", "39100", "Bolzano", "0471"});
  m.AddHeaderOnly({});
  // Customer part 1 holds the code padded to 16 characters from 6, followed by the name from 22.
  EXPECT_EQ(Slice(*m.Answer("R30310000"), 6, 16), "K-0815          ");
  EXPECT_EQ(Slice(*m.Answer("R30310000"), 22, 5), "Rossi");
  EXPECT_EQ(Slice(*m.Answer("R30320000"), 6, 6), "INST-7");
  EXPECT_EQ(Slice(*m.Answer("R30330000"), 22, 7), "PLANT-1");
  EXPECT_EQ(m.Answer("R30310001"), "");  // no such customer
  EXPECT_EQ(Slice(*m.Answer("R30600000"), 4, 7), "Bianchi");
  EXPECT_EQ(m.Answer("R30200000")->size(), 127u);
  EXPECT_EQ(m.Answer("R30200001"), "");
  // A malformed or unknown command gets no reply at all, where family B answers "?".
  EXPECT_EQ(m.Answer("R3035"), std::nullopt);  // malformed: silent
  EXPECT_EQ(m.Answer("XYZ"), std::nullopt);
}

TEST(FamilyCModel, TestSeriesBlocksAreNumberedByModel) {
  std::array<SubMeasurement, 3> subs{};
  for (int model : {14, 12, 13, 0}) {
    FamilyCModel::Identity id;
    id.modelNumber = model;
    FamilyCModel m(id);
    m.AddSingle({}, {});
    // A series record goes after the single record at index 0, so R30200001 below is the first
    // series. It carries the number AddTestSeries returned at positions 8 to 11.
    const int first = m.AddTestSeries({}, {}, subs, 1.05, {1.0, 2.0, 3.0});
    const int second = m.AddTestSeries({}, {}, subs, 1.05, {1.0, 2.0, 3.0});
    const std::string record = *m.Answer("R30200001");
    EXPECT_EQ(Slice(record, 8, 4), first == 1 ? "0001" : "0002") << model;
    // With NOX, each series takes two block numbers (92 and 114 characters), so the second series
    // starts at 3. Without NOX, each series takes one 114-character block, and block 2 does not
    // exist.
    if (m.DeliversNox()) {
      // Block A under r - 1, block B under r, asked for with blank padding.
      EXPECT_EQ(first, 1);
      EXPECT_EQ(second, 3);
      EXPECT_EQ(m.Answer("R305    0")->size(), 92u);
      EXPECT_EQ(m.Answer("R305    1")->size(), 114u);
      EXPECT_EQ(m.Answer("R305    2")->size(), 92u);
      EXPECT_EQ(m.Answer("R305    3")->size(), 114u);
    } else {
      EXPECT_EQ(first, 1);
      EXPECT_EQ(second, 2);
      EXPECT_EQ(m.Answer("R305    0")->size(), 114u);
      EXPECT_EQ(m.Answer("R305    1")->size(), 114u);
      EXPECT_EQ(m.Answer("R305    2"), "");
    }
  }
}

TEST(FamilyCModel, EraseCommandsEmptyMeasurementsAndCustomersSeparately) {
  FamilyCModel m;
  m.customers.resize(2);
  m.inspectors.resize(1);
  std::array<SubMeasurement, 3> subs{};
  m.AddTestSeries({}, {}, subs, 1.0, {});
  EXPECT_EQ(m.Answer("V426671932083"), "OK");
  EXPECT_EQ(m.Answer("R301"), "00000000020000000001 0");
  EXPECT_EQ(m.Answer("R305    0"), "");
  EXPECT_EQ(m.Answer("I798898563904"), "OK");
  EXPECT_EQ(m.Answer("R301"), "00000000000000000001 0");
}

}  // namespace
}  // namespace zemat::sim
