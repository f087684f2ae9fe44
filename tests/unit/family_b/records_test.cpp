// Record decoding: records made by the simulator's independent record builder (or written out by
// hand where a case is about exact characters) decoded into table rows.
#include "instruments/family_b/records.h"

#include <gtest/gtest.h>

#include "sim/family_b_records.h"
#include "table/catalogue.h"

namespace zemat::family_b {
namespace {

namespace sb = sim::family_b;

// Fixture that decodes one reply at a time into a MeasurementTable with Italian headings, comma
// decimals and four-digit years, for an instrument with three named fuels and three customers K1
// to K3.
class RecordDecodeTest : public ::testing::Test {
 protected:
  RecordDecodeTest() {
    settings.FieldSelected.fill(true);
    settings.DecimalDelimiterIndex = 0;  // comma
    settings.YearFormatIndex = 0;        // four-digit year
    settings.DateFormatIndex = 0;
    instrument.SerialText = "47012345";
    instrument.FuelCount = 3;
    // Fuel names are indexed from 1, so code 0 and code 1 both give "Gasolio" in the fuel tests.
    instrument.FuelNames[1] = "Gasolio";
    instrument.FuelNames[2] = "Metano";
    instrument.FuelNames[3] = "GPL";
    instrument.StoredCustomers = 3;
    for (int i = 1; i <= 3; ++i) instrument.CustomerTable[i].fields[0] = "K" + std::to_string(i);
    Layout();
  }

  // A fresh table with the heading row for the current selection, as the transfer lays it out.
  void Layout() {
    // A fresh table resets GridRow, so loops call Layout before each case to start again at row 1.
    table = MeasurementTable();
    table.TakeFormats(settings);
    table.LayOutHeadings(HeadingLanguage::Italian, false, settings);
    table.ValueColumn = ColumnsOf(settings).base;
    // Reset together with the table so preparedRows can be compared with Rows().
    preparedRows = 0;
  }

  // The record with the follow-up block the transfer would read for it.
  void Decode(const std::string& reply) {
    // Built anew on each call, so changes made to plus, settings or instrument before a Decode
    // take effect.
    const RecordDecoding decoding{settings, instrument, plus, ColumnsOf(settings)};
    std::optional<std::string> block;
    // Only records that ask for a follow-up block get one: its number is logged in fetched and the
    // test's followUp is passed on, where nullopt stands for a lost reply.
    if (const std::optional<int> number = FollowUpNumber(reply, decoding)) {
      fetched.push_back(*number);
      block = followUp;
    }
    preparedRows += DecodeRecord(reply, block, decoding, table).rows;
  }
  // A record without customer in the form the instrument sends it.
  void DecodeProper(const std::string& record) { Decode(sb::WithCustomerPrefix(record, 0, plus)); }

  // With every entry selected, entry e stands in column e + 1.
  std::string Cell(int entry, int row = 1) const { return table.grid.Cell(entry + 1, row); }
  std::string Label(int row) const { return table.grid.Cell(0, row); }
  // The heading row is row 0 and data start at row 1, so GridRow equals the number of data rows.
  int Rows() const { return table.GridRow; }

  Settings settings;
  MeasurementTable table;
  InstrumentState instrument;
  int preparedRows = 0;
  bool plus = false;
  std::optional<std::string> followUp;
  std::vector<int> fetched;
};

// Fields ending in 10 are tenths and pressure100 is hundredths: flueTemp10 1562 shows "156,2" and
// pressure100 1013 shows "10,13". The when fields {26,12,8,14,3} show "08.12.2026  14:03".
sb::SingleMeasurement Type2() {
  sb::SingleMeasurement m;
  m.type = 2;
  m.when = {26, 12, 8, 14, 3};
  m.fuel = 2;
  m.flueTemp10 = 1562;
  m.airTemp10 = 214;
  m.o2_10 = 35;
  m.co = 17;
  m.no10 = 412;
  m.pressure100 = 1013;
  m.co2_10 = 118;
  m.nox10 = 435;
  m.qa10 = 67;
  m.eta10 = 933;
  m.boilerTemp = 71;
  m.soot10 = 7;
  m.oilDerivate10 = 0;
  m.co0 = 21;
  m.so2 = 12;
  m.no2 = 8;
  return m;
}

// NOx 435 shows "44", a whole number rounded from 43,5, while SO2 12 shows "12,0". Lambda "1,20"
// fits 21 / (21 − 3,5). Customer, fuel flow, second soot and draft stay empty.
TEST_F(RecordDecodeTest, SingleMeasurementPutsEachValueUnderItsHeading) {
  DecodeProper(sb::EncodeSingle(Type2()));
  ASSERT_EQ(Rows(), 1);
  const std::pair<int, const char*> expected[] = {
      {field::SerialNo, "47012345"}, {field::CustomerNo, ""},   {field::DateTime, "08.12.2026  14:03"},
      {field::Fuel, "Metano"},       {field::TAir, "21,4"},     {field::TFlue, "156,2"},
      {field::TBoiler, "71"},        {field::O2, "3,5"},        {field::CO2, "11,8"},
      {field::CO, "17"},             {field::CO0, "21"},        {field::NO, "41,2"},
      {field::NOx, "44"},            {field::SO2, "12,0"},      {field::NO2, "8,0"},
      {field::Pressure, "10,13"},    {field::Lambda, "1,20"},   {field::Qa, "6,7"},
      {field::Eta, "93,3"},          {field::FuelFlow, ""},     {field::Soot, "0,7"},
      {field::Soot2, ""},            {field::OilDerivate, "0,0"}, {field::DraftCorr, ""},
  };
  for (const auto& [entry, text] : expected) EXPECT_EQ(Cell(entry), text) << ItalianHeadings[entry];
  EXPECT_EQ(Label(1), "");
  EXPECT_EQ(preparedRows, 1);
}

// Type 1 leaves SO2 and NO2 empty but keeps every other value that type 2 shows.
TEST_F(RecordDecodeTest, TypeOneHasNoSulphurAndNitrogenDioxide) {
  sb::SingleMeasurement m = Type2();
  m.type = 1;
  DecodeProper(sb::EncodeSingle(m));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(field::SO2), "");
  EXPECT_EQ(Cell(field::NO2), "");
  EXPECT_EQ(Cell(field::FuelFlow), "");
  EXPECT_EQ(Cell(field::Soot2), "");
  EXPECT_EQ(Cell(field::Soot), "0,7");
  EXPECT_EQ(Cell(field::OilDerivate), "0,0");
  EXPECT_EQ(Cell(field::Qa), "6,7");
  EXPECT_EQ(Cell(field::Eta), "93,3") << "efficiency from its own four characters, not Qa's last digit";
}

// Selected entries take columns 1 to 4 in field order. The draft record gets its own row labelled
// "Tir.corr.", where draft10 −12 shows "-1,2" under DraftCorr.
TEST_F(RecordDecodeTest, OnlySelectedEntriesTakeColumns) {
  settings.FieldSelected.fill(false);
  for (int e : {field::DateTime, field::O2, field::Lambda, field::DraftCorr}) settings.FieldSelected[e] = true;
  Layout();
  DecodeProper(sb::EncodeSingle(Type2()));
  sb::DraftRecord d;
  d.draft10 = -12;
  DecodeProper(sb::EncodeDraft(d));
  EXPECT_EQ(table.grid.Cell(1, 1), "08.12.2026  14:03");
  EXPECT_EQ(table.grid.Cell(2, 1), "3,5");
  EXPECT_EQ(table.grid.Cell(3, 1), "1,20");
  EXPECT_EQ(table.grid.Cell(4, 1), "");
  EXPECT_EQ(table.grid.Cell(0, 2), "Tir.corr.");
  EXPECT_EQ(table.grid.Cell(4, 2), "-1,2");
  EXPECT_EQ(table.grid.Cell(2, 2), "");
}

// The expected lambdas fit 21 / (21 − O2), shown as at most 10,00: 15,0 gives 21/6 = 3,50, and
// 19,5 gives 14, shown as 10,00. At 20,9 the cell stays empty.
TEST_F(RecordDecodeTest, LambdaFollowsOxygen) {
  const struct {
    sb::Reading o2;
    const char* o2Cell;
    const char* lambda;
  } cases[] = {
      {150, "15,0", "3,50"}, {195, "19,5", "10,00"}, {200, "20,0", "10,00"}, {209, "20,9", ""},
      {0, "0,0", "1,00"},    {std::nullopt, "", ""},  // not measured: no made-up lambda
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.o2Cell);
    Layout();
    sb::SingleMeasurement m = Type2();
    m.o2_10 = c.o2;
    DecodeProper(sb::EncodeSingle(m));
    EXPECT_EQ(Cell(field::O2), c.o2Cell);
    EXPECT_EQ(Cell(field::Lambda), c.lambda);
    EXPECT_EQ(Cell(field::Pressure), "10,13") << "the next value keeps its column";
  }
}

// Plus takes a five-digit prefix and plain a four-digit one, each ended by a backslash. 4099 =
// 4096 + 3 still gives K3. A number with no stored customer gives an empty cell, and a Plus record
// without a proper prefix adds no row.
TEST_F(RecordDecodeTest, CustomerPrefixGivesTheCustomerNumber) {
  const struct {
    bool plus;
    const char* prefix;
    int rows;
    const char* customer;
  } cases[] = {
      {true, "00003\\", 1, "K3"},  {true, "04099\\", 1, "K3"},  // the upper bits are flags
      {true, "00004\\", 1, ""},    {true, "00000\\", 1, ""},    {true, "000030", 0, ""},
      {true, "", 0, ""},           {false, "0002\\", 1, "K2"},  {false, "0009\\", 1, ""},
      {false, "", 1, ""},          {false, "-002\\", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plus ? "Plus " : "plain ") + c.prefix);
    plus = c.plus;
    Layout();
    Decode(c.prefix + sb::EncodeSingle(Type2()));
    EXPECT_EQ(Rows(), c.rows);
    // With no row there is no cell to check.
    if (c.rows == 0) continue;
    EXPECT_EQ(Cell(field::CustomerNo), c.customer);
    EXPECT_EQ(Cell(field::CO), "17") << "the record proper starts after the prefix";
  }
}

// Code 2 with three names gives FuelNames[2], code 0 gives the first name, and 99 gives the last
// name read. With FuelCount 0 the first name is still used.
TEST_F(RecordDecodeTest, FuelCodeIsLimitedToTheNamesRead) {
  const struct {
    int code;
    int fuelCount;
    const char* name;
  } cases[] = {{0, 3, "Gasolio"}, {2, 3, "Metano"}, {99, 3, "GPL"}, {2, 0, "Gasolio"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Layout();
    // Set after Layout, yet Decode builds its decoding from instrument, so the new count applies.
    instrument.FuelCount = c.fuelCount;
    sb::SingleMeasurement m = Type2();
    m.fuel = c.code;
    DecodeProper(sb::EncodeSingle(m));
    EXPECT_EQ(Cell(field::Fuel), c.name);
  }
}

// Status 0 still adds a row, but only date, time and serial are filled.
TEST_F(RecordDecodeTest, StatusOtherThanOneKeepsOnlyTheFixedCells) {
  sb::SingleMeasurement m = Type2();
  m.status = 0;
  DecodeProper(sb::EncodeSingle(m));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(field::DateTime), "08.12.2026  14:03");
  EXPECT_EQ(Cell(field::SerialNo), "47012345");
  EXPECT_EQ(Cell(field::O2), "");
  EXPECT_EQ(Cell(field::Fuel), "");
}

// A draft record with DraftCorr deselected, a record whose first two characters are replaced, and
// an empty reply each add no row and count none.
TEST_F(RecordDecodeTest, UnusableRecordsAddNoRow) {
  sb::DraftRecord d;
  d.draft10 = 30;
  settings.FieldSelected[field::DraftCorr] = false;
  Layout();
  DecodeProper(sb::EncodeDraft(d));
  DecodeProper("04" + sb::EncodeSingle(Type2()).substr(2));
  DecodeProper("");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(preparedRows, 0);
}

// Each test's values rise by its index j, and the mean copies test 1 except CO 77. Follow-up block
// 12 carries the test times, where 931 shows "09:31", and the NOx factor 1,05.
sb::TestSeries Series(int tests) {
  sb::TestSeries s;
  s.when = {26, 3, 15, 9, 30};
  s.followUp = 12;
  s.fuel = 1;
  s.boilerTemp = 65;
  s.flowOrSoot10 = 14;
  s.tests = tests;
  for (int j = 0; j < 3; ++j) {
    s.test[j].airTemp10 = 200 + j;
    s.test[j].flueTemp10 = 1500 + 10 * j;
    s.test[j].o2_10 = 40 + j;
    s.test[j].co = 10 + j;
    s.test[j].no10 = 123 + j;
    s.test[j].pressure100 = 1010 + j;
    s.test[j].eta10 = 920 + j;
    s.test[j].qa10 = 80 + j;
    s.test[j].co2_10 = 110 + j;
    s.test[j].co0 = 30 + j;
  }
  s.mean = s.test[1];
  s.mean.co = 77;
  s.noxFactor100 = 105;
  s.testTimes = {931, 936, 941};
  return s;
}

// The plain prefix gives customer 2 (K2) on every row. One fetch of block 12 yields three test
// rows and a mean row, and the mean takes the last test's time.
TEST_F(RecordDecodeTest, TestSeriesGivesThreeTestsAndTheirMean) {
  const sb::TestSeries s = Series(3);
  followUp = sb::EncodeFollowUp(s);
  Decode(sb::WithCustomerPrefix(sb::EncodeSeries(s), 2, false));
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(fetched, std::vector<int>{12});
  const char* labels[] = {"Pr.1", "Pr.2", "Pr.3", "Med."};
  const char* times[] = {"15.03.2026  09:31", "15.03.2026  09:36", "15.03.2026  09:41", "15.03.2026  09:41"};
  const char* co[] = {"10", "11", "12", "77"};
  const char* nox[] = {"13", "13", "13", "13"};  // 12.3 * 1.05 = 12.915; 12.4 and 12.5 likewise
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(labels[row - 1]);
    EXPECT_EQ(Label(row), labels[row - 1]);
    EXPECT_EQ(Cell(field::DateTime, row), times[row - 1]);
    EXPECT_EQ(Cell(field::SerialNo, row), "47012345");
    EXPECT_EQ(Cell(field::CustomerNo, row), "K2");
    EXPECT_EQ(Cell(field::Fuel, row), "Gasolio");
    EXPECT_EQ(Cell(field::TBoiler, row), "65");
    EXPECT_EQ(Cell(field::CO, row), co[row - 1]);
    EXPECT_EQ(Cell(field::NOx, row), nox[row - 1]);
    // flowOrSoot10 14 shows as fuel flow "1,4" on test rows but as soot on the mean row.
    EXPECT_EQ(Cell(field::FuelFlow, row), row < 4 ? "1,4" : "");
    EXPECT_EQ(Cell(field::Soot, row), row < 4 ? "" : "1,4");
    for (int empty : {field::SO2, field::NO2, field::Soot2, field::OilDerivate}) EXPECT_EQ(Cell(empty, row), "");
  }
  EXPECT_EQ(Cell(field::TAir, 3), "20,2");
  EXPECT_EQ(Cell(field::TFlue, 2), "151,0");
  EXPECT_EQ(Cell(field::O2, 1), "4,0");
  // Lambda for O2 4,0 is 21/17 = 1,235, shown as "1,24".
  EXPECT_EQ(Cell(field::Lambda, 1), "1,24");
  EXPECT_EQ(Cell(field::NO, 1), "12,3");
  EXPECT_EQ(Cell(field::Pressure, 3), "10,12");
  EXPECT_EQ(Cell(field::Eta, 2), "92,1");
  EXPECT_EQ(Cell(field::Qa, 3), "8,2");
  EXPECT_EQ(Cell(field::CO2, 1), "11,0");
  // The mean copies test 1, whose CO0 is 30 + 1 = 31.
  EXPECT_EQ(Cell(field::CO0, 4), "31");
  EXPECT_EQ(preparedRows, 4);
}

// With two tests, row 1 keeps the record's own time, rows 2 and 3 take the two test times, and the
// mean repeats the last one. Four rows are still laid out.
TEST_F(RecordDecodeTest, TwoTestsDateTheSecondAndThirdRow) {
  const sb::TestSeries s = Series(2);
  followUp = sb::EncodeFollowUp(s);
  DecodeProper(sb::EncodeSeries(s));
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(Cell(field::DateTime, 1), "15.03.2026  09:30") << "the record's own date and time";
  EXPECT_EQ(Cell(field::DateTime, 2), "15.03.2026  09:31");
  EXPECT_EQ(Cell(field::DateTime, 3), "15.03.2026  09:36");
  EXPECT_EQ(Cell(field::DateTime, 4), "15.03.2026  09:36");
}

// The series starts below the single measurement on row 1, and a count of 7 at index 26 yields
// three tests plus the mean, rows 2 to 5.
TEST_F(RecordDecodeTest, MoreThanThreeTestsAreReadAsThree) {
  DecodeProper(sb::EncodeSingle(Type2()));
  const sb::TestSeries s = Series(3);
  followUp = sb::EncodeFollowUp(s);
  std::string record = sb::EncodeSeries(s);
  record[26] = '7';  // character 27: number of tests
  DecodeProper(record);
  ASSERT_EQ(Rows(), 5);
  EXPECT_EQ(Cell(field::DateTime, 1), "08.12.2026  14:03") << "the row above the series keeps its date";
  EXPECT_EQ(Cell(field::DateTime, 2), "15.03.2026  09:31");
  EXPECT_EQ(Cell(field::DateTime, 5), "15.03.2026  09:41");
}

// Row 1 keeps label Pr.1 and the record's time in every case. A count of 1 or blank, or a lost
// block, stops after the first test and mean (two rows). A bad follow-up number, status 2 or a cut
// record leave one row with empty values and no fetch.
TEST_F(RecordDecodeTest, SeriesEndsEarlyWhereTheRecordSaysSo) {
  const struct {
    const char* name;
    std::function<void(std::string&)> change;
    bool followUpAnswered;
    int rows;
    size_t fetches;
  } cases[] = {
      {"one test", [](std::string& r) { r[26] = '1'; }, true, 2, 0},
      {"no test count", [](std::string& r) { r[26] = ' '; }, true, 2, 0},
      {"follow-up block lost", [](std::string&) {}, false, 2, 1},
      {"follow-up number above 213", [](std::string& r) { r.replace(13, 3, "214"); }, true, 1, 0},
      {"follow-up number ends in a blank", [](std::string& r) { r.replace(13, 3, "12 "); }, true, 1, 0},
      {"status 2", [](std::string& r) { r[2] = '2'; }, true, 1, 0},
      {"cut after the follow-up number", [](std::string& r) { r.resize(15); }, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Layout();
    fetched.clear();
    const sb::TestSeries s = Series(3);
    std::string record = sb::EncodeSeries(s);
    c.change(record);
    // nullopt makes the block's reply lost even though its number was accepted and fetched.
    followUp = c.followUpAnswered ? std::optional<std::string>(sb::EncodeFollowUp(s)) : std::nullopt;
    DecodeProper(record);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(fetched.size(), c.fetches);
    EXPECT_EQ(Label(1), "Pr.1");
    EXPECT_EQ(Cell(field::DateTime, 1), "15.03.2026  09:30");
    if (c.rows == 1) {
      EXPECT_EQ(Cell(field::CO, 1), "");
    }
  }
}

// The series adds four rows and the single measurement one, so 5 rows in all.
TEST_F(RecordDecodeTest, PreparedRowsCountsTheRowsOfTestSeries) {
  const sb::TestSeries s = Series(3);
  followUp = sb::EncodeFollowUp(s);
  DecodeProper(sb::EncodeSeries(s));
  DecodeProper(sb::EncodeSingle(Type2()));
  EXPECT_EQ(preparedRows, 5);
  EXPECT_EQ(Rows(), 5);
}

TEST_F(RecordDecodeTest, MalformedRecordsNeverReadOutsideTheirText) {
  const std::string series = sb::EncodeSeries(Series(3));
  const std::string cases[] = {
      "",
      "\\",
      "0002\\",
      "02",
      "021",
      "0212",
      "02x26120814",
      "2" + std::string(300, '9'),
      "03" + std::string(200, ' '),
      "ab1c2612081403abcdefghijklmnopqrstuvwxyz",
      std::string("02\x00\xff\x80\r\n", 7),
      series.substr(0, 30),
      series.substr(0, 80),
      "031" + std::string(13, '-'),
      "09126041",
  };
  // An empty string is a reply that came but holds nothing, unlike nullopt, which is a lost reply.
  followUp = "";  // an empty follow-up reply
  for (const auto& reply : cases) {
    SCOPED_TRACE(reply);
    Layout();
    Decode(reply);
    // Four rows is the most one record yields (three tests and a mean), and every row laid out is
    // also counted.
    EXPECT_LE(Rows(), 4);
    EXPECT_EQ(preparedRows, Rows());
  }
}

}  // namespace
}  // namespace zemat::family_b
