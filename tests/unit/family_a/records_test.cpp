/*
 * Checks DecodeDatabase, which turns semicolon-separated instrument lines into rows of a
 * MeasurementTable grid whose row 0 holds the headings. Decoding packs the lines, field selection,
 * fuel names and decimal delimiter into Settings and DecodeInput, and DecodedRows reads the filled
 * table back as rows of cells and a heading language. The cases fix the line types: type 1 gives
 * the customer number for the row its first measurement fills, type 2 is a measurement, type 12
 * holds a corrected draft, and 21 to 23 are series tests. Fuel numbers are clamped into the name
 * table, and damaged input must never write past the last column.
 */
#include "instruments/family_a/records.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zemat::family_a {
namespace {

// The decoded table, read as the tests want it: rows of cells and the heading language. Dates pass
// unformatted (a layout index outside 0..4), so a test sees which characters were taken.
struct DecodedRows {
  MeasurementTable table;

  // GridRow is the last row the decoder wrote, so it counts data rows with the heading row as 0.
  int CurrentRow() const { return table.GridRow; }
  HeadingLanguage Language() const {
    // The language is read from the heading cell of column 0, since only the Italian headings put
    // "Prova" there.
    return table.grid.Cell(0, 0) == "Prova" ? HeadingLanguage::Italian : HeadingLanguage::English;
  }
  // Cells 0..last of a row ("" where nothing was written).
  std::vector<std::string> Row(int r, int last) const {
    // Sized last + 1 so that cells 0..last are all present, and an unwritten cell compares as "".
    std::vector<std::string> cells(last + 1);
    for (int col = 0; col <= last; ++col) cells[col] = table.grid.Cell(col, r);
    return cells;
  }
};

// Record fields are in instrument order, not column order: field 2 ("2") picks fuels[2] "Oil EL",
// field 11 (9,8) lands in column 9 before field 7 (12), and field 13 (7,1) is Qa, giving 100 - 7,1
// = 92,9 for Eta.
constexpr const char* kMeasurement =
    "2;2612081403;2;21,5;145,2;60,1;5,2;12;30;-0,05;1,33;9,8;14;7,1;;0;;;0;0;;31";

struct Decoding {
  std::vector<std::string> lines;
  // One flag per catalogue field, indexed by the field:: constants; value-initialized to false and
  // then set true by the constructor.
  std::array<bool, kFieldCount> selected{};
  // Entry 0 is empty so fuel numbers 1..fuelCount index the names directly; with fuelCount 3 only
  // the first three names can be chosen.
  std::vector<std::string> fuels{"", "Natural gas", "Oil EL", "Propane"};
  int fuelCount = 3;
  char decimal = ',';

  Decoding() { selected.fill(true); }
  DecodedRows Run() const {
    Settings settings;
    settings.FieldSelected = selected;
    // Index 0 means comma, and any other character chooses index 1, the dot.
    settings.DecimalDelimiterIndex = decimal == ',' ? 0 : 1;
    settings.DateFormatIndex = 99;
    DecodeInput input;
    input.lines = lines;
    // This text is copied into the serial column of every data row, which lets the tests tell rows
    // apart from the heading row.
    input.serialText = "KRYE-0123";
    input.fuelNames = fuels;
    input.fuelCount = fuelCount;
    DecodedRows rows;
    // DecodeDatabase fills rows.table in place; the returned DecodedRows carries the whole table
    // by value.
    DecodeDatabase(input, settings, rows.table);
    return rows;
  }
};

// Columns with every field selected: 0 label, 1 serial, 2 customer, 3 time, 4 fuel, then the
// values in catalogue order up to 23 oil derivate, 24 corrected draft.
enum Col { kLabel = 0, kSerial = 1, kCustomer = 2, kTime = 3, kFuel = 4, kQa = 18, kEta = 19, kDraft = 24 };

TEST(DecodeDatabase, AMeasurementLineFillsEveryColumnFromItsRecordValue) {
  Decoding d;
  d.lines = {"1;4711", kMeasurement};
  const DecodedRows rows = d.Run();
  // ASSERT rather than EXPECT, so Row(1, ...) below is only read when row 1 exists.
  ASSERT_EQ(rows.CurrentRow(), 1);
  const std::vector<std::string> expected = {
      "", "KRYE-0123", "4711", "2612081403", "Oil EL",
      "21,5", "145,2", "60,1", "5,2", "9,8", "12", "14", "30", "31", "0", "0", "-0,05", "1,33", "7,1",
      "92,9", "", "0", "", "", ""};
  // Column 2 takes 4711 from the customer line, column 0 stays empty for an ordinary measurement,
  // and the draft column stays empty because no type 12 line came first.
  EXPECT_EQ(rows.Row(1, kDraft), expected);
  EXPECT_EQ(rows.Language(), HeadingLanguage::English);
  // Two rows: the heading row plus the one row the measurement filled.
  EXPECT_EQ(rows.table.grid.RowCount(), 2);
}

TEST(DecodeDatabase, ValuesTakeTheChosenDecimalDelimiter) {
  Decoding d;
  d.decimal = '.';
  d.lines = {"1;4711", kMeasurement};
  const DecodedRows rows = d.Run();
  // Both a copied value (21,5 becomes 21.5) and the computed Eta take the chosen delimiter.
  EXPECT_EQ(rows.Row(1, kDraft)[5], "21.5");
  EXPECT_EQ(rows.Row(1, kDraft)[kEta], "92.9");
}

TEST(DecodeDatabase, OnlySelectedFieldsTakeColumnsInCatalogueOrder) {
  const struct {
    std::vector<int> selected;
    // Column 0 is the label column, so the selected fields start at column 1 and one more cell is
    // checked to show nothing follows them.
    std::vector<std::string> row;  // columns 0.. of the measurement row
  } cases[] = {
      {{field::Eta}, {"", "92,9", ""}},
      {{field::Qa, field::Eta}, {"", "7,1", "92,9", ""}},
      {{field::CustomerNo, field::Fuel}, {"", "4711", "Oil EL", ""}},
      {{field::SerialNo, field::DraftCorr}, {"", "KRYE-0123", "-12,5", ""}},
      {{field::DateTime, field::NOx, field::Soot2}, {"", "2612081403", "31", "", ""}},
      {{}, {""}},
  };
  for (const auto& c : cases) {
    Decoding d;
    d.selected.fill(false);
    // Selection follows catalogue order, whatever order the case lists the fields in.
    for (int entry : c.selected) d.selected[entry] = true;
    // The type 12 line supplies -12,5 as the corrected draft of the following measurement, so
    // DraftCorr has a value to show.
    d.lines = {"1;4711", "12;a;b;c;-12,5", kMeasurement};
    const DecodedRows rows = d.Run();
    // The row is cut at the length of the expected cells; an empty selection leaves only the label
    // column.
    EXPECT_EQ(rows.Row(1, static_cast<int>(c.row.size()) - 1), c.row) << ::testing::PrintToString(c.selected);
  }
}

// Eta is 100 - Qa only when Qa parses and is at least 0,1: 0,09 gives nothing, 105,5 gives -5,5
// with no upper bound, and "12.25" parses with a dot and rounds 87,75 to 87,8.
TEST(DecodeDatabase, EfficiencyIsOneHundredMinusQaFromOneTenthOn) {
  const struct {
    const char* qa;
    const char* eta;
  } cases[] = {{"0,0", ""}, {"0,09", ""}, {"0,1", "99,9"}, {"7,1", "92,9"}, {"", ""}, {"abc", ""},
               {"-3", ""},  {"100", "0,0"}, {"105,5", "-5,5"}, {"12.25", "87,8"}};
  for (const auto& c : cases) {
    Decoding d;
    // The Qa value follows the empty fields so that it takes the same field position as 7,1 in
    // kMeasurement.
    d.lines = {"1;1", std::string("2;2612081403;1;;;;;;;;;;;") + c.qa};
    EXPECT_EQ(d.Run().Row(1, kDraft)[kEta], c.eta) << "Qa " << c.qa;
  }
}

TEST(DecodeDatabase, ATestSeriesGetsItsLabelsTheAverageRowAndItalianHeadings) {
  Decoding d;
  d.lines = {"1;9", "21;2612081403;1", "22;2612081404;1", "23;2612081405;1", "2;2612081406;1"};
  const DecodedRows rows = d.Run();
  EXPECT_EQ(rows.Language(), HeadingLanguage::Italian);
  EXPECT_EQ(rows.Row(0, 0)[0], "Prova");
  ASSERT_EQ(rows.CurrentRow(), 4);
  const char* labels[] = {"Pr.1", "Pr.2", "Pr.3", "Med."};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(rows.Row(r, kCustomer)[kLabel], labels[r - 1]);
    // Every row of the series, the average row included, repeats the customer number and the
    // serial.
    EXPECT_EQ(rows.Row(r, kCustomer)[kCustomer], "9") << "row " << r;
    EXPECT_EQ(rows.Row(r, kCustomer)[kSerial], "KRYE-0123") << "row " << r;
  }
}

TEST(DecodeDatabase, AnyLineTypeFromTwentyOneOnSwitchesToItalian) {
  const struct {
    std::vector<std::string> lines;
    HeadingLanguage language;
  } cases[] = {
      {{"1;1", "2;1", "22;1", "2;1"}, HeadingLanguage::Italian},
      {{"1;1", "99;whatever"}, HeadingLanguage::Italian},
      {{"1;1", "2;1", "12;1;2;3;4", "20;1"}, HeadingLanguage::English},
      {{}, HeadingLanguage::English},
  };
  for (const auto& c : cases) {
    Decoding d;
    d.lines = c.lines;
    EXPECT_EQ(d.Run().Language(), c.language) << ::testing::PrintToString(c.lines);
  }
}

TEST(DecodeDatabase, TheMeasurementAfterASeriesIsAnOrdinaryRowAgain) {
  Decoding d;
  d.lines = {"1;9", "21;1", "2;1", "2;1"};
  const DecodedRows rows = d.Run();
  // Only the first measurement after a series is labelled as the average.
  EXPECT_EQ(rows.Row(2, 0)[0], "Med.");
  EXPECT_EQ(rows.Row(3, 0)[0], "");
}

TEST(DecodeDatabase, ACorrectedDraftGoesToTheNextOrdinaryMeasurementOnly) {
  Decoding d;
  // The draft -12,5 skips the series test at row 1 and goes to the average row at row 2; the later
  // draft 3.5 survives the customer line "1;10" and lands in row 4 with the comma delimiter.
  d.lines = {"1;9", "12;a;b;c;-12,5", "21;1", "2;1", "2;1", "12;;;;3.5", "1;10", "2;1"};
  const DecodedRows rows = d.Run();
  ASSERT_EQ(rows.CurrentRow(), 4);
  EXPECT_EQ(rows.Row(1, kDraft)[kDraft], "") << "a series line neither takes nor clears the draft";
  EXPECT_EQ(rows.Row(2, kDraft)[kDraft], "-12,5");
  EXPECT_EQ(rows.Row(3, kDraft)[kDraft], "") << "used once";
  EXPECT_EQ(rows.Row(4, kDraft)[kDraft], "3,5") << "carried over a customer line";
  EXPECT_EQ(rows.Row(4, kDraft)[kCustomer], "10");
}

TEST(DecodeDatabase, CustomerLineOpensTheRowThatItsFirstMeasurementFills) {
  Decoding d;
  // The third field of the customer line is ignored, the second measurement opens a row of its
  // own, and the unknown type 7 opens no row, so three rows result.
  d.lines = {"1;4711;ignored", "12;a;b;c;-1", kMeasurement, kMeasurement, "1;4712", "7;unknown", "2;2612081403;1"};
  const DecodedRows rows = d.Run();
  ASSERT_EQ(rows.CurrentRow(), 3);
  EXPECT_EQ(rows.Row(1, kDraft)[kDraft], "-1");
  // Columns 0 to kFuel compare equal, so the repeated row keeps the serial, the customer number,
  // the time and the fuel.
  EXPECT_EQ(rows.Row(2, kFuel), rows.Row(1, kFuel)) << "the second row repeats serial and customer number";
  // The new customer line sets 4712 for the row after it, and fuel 1 names "Natural gas".
  EXPECT_EQ(rows.Row(3, kFuel), (std::vector<std::string>{"", "KRYE-0123", "4712", "2612081403", "Natural gas"}));
}

TEST(DecodeDatabase, ADatabaseWithoutACustomerLineFirstGetsARowOfItsOwn) {
  Decoding d;
  d.lines = {"12;;;;-2", kMeasurement, kMeasurement};
  const DecodedRows rows = d.Run();
  // Two rows, so the measurements go to rows 1 and 2 even with no customer line to open a row.
  ASSERT_EQ(rows.CurrentRow(), 2);
  EXPECT_EQ(rows.Row(0, kFuel), (std::vector<std::string>{"", "Serial No.", "Cust.No.", "Time", "Fuel"}))
      << "nothing lands in the heading row";
  // Without a customer line the customer cell stays empty, while the draft from the leading type
  // 12 line still applies.
  EXPECT_EQ(rows.Row(1, kFuel), (std::vector<std::string>{"", "KRYE-0123", "", "2612081403", "Oil EL"}));
  EXPECT_EQ(rows.Row(1, kDraft)[kDraft], "-2");
  EXPECT_EQ(rows.Row(2, kFuel), rows.Row(1, kFuel));
}

// A number below 1, an unparsable one, or a fuelCount of 0 gives fuels[1]; a number above
// fuelCount gives fuels[fuelCount], so "3" of 2 gives "Oil EL".
TEST(DecodeDatabase, AFuelNumberOutsideTheTableGivesTheNearestName) {
  const struct {
    const char* fuel;
    int fuelCount;
    const char* name;
  } cases[] = {{"1", 3, "Natural gas"}, {"3", 3, "Propane"}, {"0", 3, "Natural gas"}, {"-4", 3, "Natural gas"},
               {"99", 3, "Propane"},    {"abc", 3, "Natural gas"}, {"", 3, "Natural gas"}, {"3", 2, "Oil EL"},
               {"2", 0, "Natural gas"}};
  for (const auto& c : cases) {
    Decoding d;
    d.fuelCount = c.fuelCount;
    d.lines = {"1;1", std::string("2;2612081403;") + c.fuel};
    EXPECT_EQ(d.Run().Row(1, kFuel)[kFuel], c.name) << "fuel " << c.fuel << " of " << c.fuelCount;
  }
}

TEST(DecodeDatabase, MissingFieldsGiveEmptyCells) {
  Decoding d;
  // Bare type codes with no fields: the serial still fills in, time is empty, and the missing fuel
  // falls back to fuels[1].
  d.lines = {"1", "2"};
  const DecodedRows rows = d.Run();
  std::vector<std::string> expected(kDraft + 1);
  expected[kSerial] = "KRYE-0123";
  expected[kTime] = "";
  expected[kFuel] = "Natural gas";
  EXPECT_EQ(rows.Row(1, kDraft), expected);
}

// Replies damaged on the line: whatever bytes come, decoding ends and every row stays in bounds.
TEST(DecodeDatabase, DamagedLinesNeverBreakTheDecoding) {
  Decoding d;
  // Covers an embedded NUL (the 7-byte constructor keeps it), CR and LF inside fields, 5000 empty
  // fields, an empty line, non-numeric and high-byte types, a measurement with surplus fields, and
  // lines cut short.
  d.lines = {std::string("1;47\0" "11", 7), "2;\n2612081403;2;\r;;;;", std::string(5000, ';'), "",
             ";;;", "X", "\xff\xfe;2", "2;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;extra", "22", "12;1", "1;"};
  // A fixed seed keeps the random lines the same on every run, so a failure can be repeated.
  std::mt19937 random(42);
  for (int i = 0; i < 200; ++i) {
    // Types 0..25 cover the known line types and several unknown ones.
    std::string line = std::to_string(std::uniform_int_distribution<int>(0, 25)(random));
    const int length = std::uniform_int_distribution<int>(0, 120)(random);
    for (int k = 0; k < length; ++k) {
      // The pool mixes separators, both decimal marks, digits, a minus sign, NUL, newline and a
      // high byte.
      const char pool[] = {';', ',', '.', '-', '0', '7', 'X', '\0', '\n', '\xb0', ' '};
      line += pool[std::uniform_int_distribution<size_t>(0, sizeof pool - 1)(random)];
    }
    d.lines.push_back(line);
  }
  const DecodedRows rows = d.Run();
  // No line opens more than one row, so the last row never exceeds the number of lines.
  EXPECT_LE(rows.CurrentRow(), static_cast<int>(d.lines.size()));
  // Seven columns past kDraft must stay empty in every row, heading row included.
  for (int r = 0; r <= rows.CurrentRow(); ++r)
    for (int col = kDraft + 1; col < kDraft + 8; ++col) EXPECT_EQ(rows.table.grid.Cell(col, r), "") << "row " << r;
}

}  // namespace
}  // namespace zemat::family_a
