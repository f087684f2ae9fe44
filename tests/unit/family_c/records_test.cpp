/*
 * Tests the family C record decoder. A fixture holds an instrument state with two stored
 * customers, a field selection and a map of blocks, and it passes a record text through
 * BlocksNeeded and then DecodeRecord into a probed table. The tests then check that table's cells
 * and written flags. Decode follows the export's order: it asks which blocks the record needs,
 * logs each number it tries, and stops at the first one when the line fails. Cases cover single
 * measurements, header-only records, customer and fuel cells, test-series averages with three
 * sub-rows and NOx, row choice by type and status, and short or garbled text.
 */
#include "instruments/family_c/records.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "probed_table.h"
#include "record_text.h"
#include "table/catalogue.h"

namespace zemat::family_c {
namespace {

using testing::ProbedTable;
using testing::RecordText;

class FamilyCRecord : public ::testing::Test {
 protected:
  // Fills slots 1 and 2 only in fields 0, 1, 6, 20 and 21, which are the fields the customer
  // columns read. StoredCustomers 2 makes index 3 lie above the stored customers. ModelCode 4 is
  // the NOx-delivering code.
  FamilyCRecord() {
    inst.SerialText = "C-4711";
    inst.FuelCount = 16;
    inst.ModelCode = 4;
    inst.StoredCustomers = 2;
    for (int slot = 1; slot <= 2; ++slot) {
      const std::string n = std::to_string(slot);
      auto& f = inst.CustomerTable[slot].fields;
      f[0] = "K-" + n;
      f[1] = "Name " + n;
      f[6] = "INST-" + n;
      f[20] = "INT-" + n;
      f[21] = "PLANT-" + n;
    }
  }

  // Clears the whole selection before setting the given entries, so each call replaces the
  // previous choice.
  void Select(std::initializer_list<int> entries) {
    selected = {};
    for (int e : entries) selected[e] = true;
  }
  // Adds to the current selection without clearing it.
  void SelectRange(int first, int last) {
    for (int e = first; e <= last; ++e) selected[e] = true;
  }
  // Recomputed on every call from the current selection and extended flag. Changing either between
  // Decode and At would look cells up in a different layout.
  ColumnLayout Columns() const { return LayOutColumns(selected, extended); }

  // The returned count is what the tests compare. It is 1 for a single row, 2 for a test-series
  // average whether or not sub-rows follow, and 0 when no row is written.
  int Decode(const std::string& record) {
    const RecordContext context{inst, extended, language, Columns(), ProbedTable::kDateAsIs};
    // The blocks the export would read for it; a failing line stops at the first one.
    std::map<int, std::string> read;
    // A block the map lacks is passed as an empty string, so the decoder sees a present but empty
    // block.
    for (int number : BlocksNeeded(record, context)) {
      fetched.push_back(number);
      // The failed number is already in fetched, so a test can see which block was tried. It is
      // left out of read.
      if (lineFails) break;
      const auto it = blocks.find(number);
      read[number] = it == blocks.end() ? std::string() : it->second;
    }
    return DecodeRecord(record, context, read, sink.table);
  }

  // The cell of a catalogue entry in a row.
  std::string At(int entry, int row) const { return sink.Cell(Columns().Of(entry), row); }
  // Tells a cell written as empty apart from one never written. A header-only record leaves Fuel
  // unwritten, while a measurement writes NO as empty.
  bool WrittenAt(int entry, int row) const { return sink.Written(Columns().Of(entry), row); }

  // A record with its header: customer index (1-4), block number (8-11), type, status, date, fuel.
  static RecordText Record(const std::string& type, const std::string& status = "1",
                           const std::string& customer = "0000", const std::string& block = "0000") {
    RecordText r;
    // The default fuel "02" is placed at measurement position 14. In language 2 it gives "Propano"
    // with its padding.
    r.At(1, customer).At(5, "01").At(8, block).M(1, type).M(3, status).M(4, "2612081403").M(14, "02");
    return r;
  }

  InstrumentState inst;
  ProbedTable sink;
  // Indexed by field entry, 0 to 23.
  std::array<bool, 24> selected{};
  bool extended = false;
  int language = 2;
  std::map<int, std::string> blocks;
  std::vector<int> fetched;
  bool lineFails = false;
};

// Position is where text goes in the measurement part. Expected is the formatted cell, with a
// decimal comma.
struct ValueCase {
  int entry;
  int position;  // in the measurement part
  const char* text;
  const char* expected;
};

// Each field has a fixed number of decimals and drops leading zeros. "0234" for TAir gives "23,4",
// "000105" for Pressure gives "1,05" and "00012" for CO gives "12".
TEST_F(FamilyCRecord, SingleMeasurementPlacesEveryValueUnderItsOwnHeading) {
  SelectRange(field::Fuel, field::OilDerivate);
  const ValueCase cases[] = {
      {field::TAir, 21, "0234", "23,4"},      {field::TFlue, 28, "01805", "180,5"}, {field::TBoiler, 77, "065", "65"},
      {field::O2, 33, "045", "4,5"},          {field::CO2, 51, "112", "11,2"},      {field::CO, 36, "00012", "12"},
      {field::CO0, 41, "00015", "15"},        {field::Pressure, 71, "000105", "1,05"},
      {field::Lambda, 67, "0127", "1,27"},    {field::Qa, 54, "0065", "6,5"},       {field::Eta, 58, "0935", "93,5"},
      {field::FuelFlow, 103, "0012", "1,2"},  {field::Soot, 89, "010", "1,0"},
  };
  RecordText r = Record("02");
  for (const ValueCase& c : cases) r.M(c.position, c.text);
  r.M(109, "00025");  // NO is only read from a test-series average

  EXPECT_EQ(Decode(r), 1);
  EXPECT_EQ(sink.LastRow(), 1);
  for (const ValueCase& c : cases) EXPECT_EQ(At(c.entry, 1), c.expected) << "entry " << c.entry;
  EXPECT_EQ(At(field::Fuel, 1), "Propano        ");
  // These fields are written on a single measurement but stay empty, even NO with text at 109.
  for (int empty : {field::NO, field::NOx, field::SO2, field::NO2, field::Soot2, field::OilDerivate}) {
    EXPECT_TRUE(WrittenAt(empty, 1)) << "entry " << empty;
    EXPECT_EQ(At(empty, 1), "") << "entry " << empty;
  }
  // Column 0 holds the row label.
  EXPECT_EQ(sink.Cell(0, 1), "");  // an ordinary measurement has no row label
}

// SO2 still takes column 1 though it never carries a value here, so Pressure lands in column 2.
// "001234" at 71 gives "12,34".
TEST_F(FamilyCRecord, So2SelectedStaysEmptyAndPressureKeepsItsColumn) {
  Select({field::SO2, field::Pressure});
  Decode(Record("02").M(71, "001234"));
  EXPECT_EQ(sink.Cell(1, 1), "");
  EXPECT_EQ(sink.Cell(2, 1), "12,34");
}

TEST_F(FamilyCRecord, MissingAndBlankReadingsGiveEmptyCellsInTheirColumns) {
  Select({field::O2, field::CO, field::CO2});
  // Dashes, blanks, and a dash after spaces all give empty cells.
  Decode(Record("02").M(33, "---").M(36, "     ").M(51, "  -"));
  EXPECT_EQ(At(field::O2, 1), "");
  EXPECT_EQ(At(field::CO, 1), "");
  EXPECT_EQ(At(field::CO2, 1), "");
}

TEST_F(FamilyCRecord, HeaderOnlyRecordCarriesSerialCustomerAndDateButNoValues) {
  Select({field::SerialNo, field::CustomerNo, field::DateTime, field::Fuel, field::O2});
  // Type "01" with index "0002" writes the serial from inst, field 0 of customer slot 2 and the
  // date as-is. It writes no measurement field, even with O2 text present.
  EXPECT_EQ(Decode(Record("01", "1", "0002").M(33, "045")), 1);
  EXPECT_EQ(At(field::SerialNo, 1), "C-4711");
  EXPECT_EQ(At(field::CustomerNo, 1), "K-2");
  EXPECT_EQ(At(field::DateTime, 1), "2612081403");
  EXPECT_FALSE(WrittenAt(field::Fuel, 1));
  EXPECT_FALSE(WrittenAt(field::O2, 1));
}

TEST_F(FamilyCRecord, CustomerColumnsFollowTheCustomerFormat) {
  struct Case {
    const char* index;
    bool extended;
    std::vector<std::string> cells;  // customer columns, then the date
  };
  // The normal format shows one customer column (field 0) and the extended format shows four
  // (fields 1, 6, 20, 21). Index 0, an index above StoredCustomers, non-numeric text and a
  // negative number keep the same column count with empty cells.
  const Case cases[] = {
      {"0002", false, {"K-2", "2612081403"}},
      {"0002", true, {"Name 2", "INST-2", "INT-2", "PLANT-2", "2612081403"}},
      {"0001", true, {"Name 1", "INST-1", "INT-1", "PLANT-1", "2612081403"}},
      {"0000", false, {"", "2612081403"}},
      {"0000", true, {"", "", "", "", "2612081403"}},
      {"0003", false, {"", "2612081403"}},  // above the customers of the last export
      {"0003", true, {"", "", "", "", "2612081403"}},
      {"abcd", false, {"", "2612081403"}},
      {"-001", true, {"", "", "", "", "2612081403"}},
  };
  Select({field::CustomerNo, field::DateTime});
  for (const Case& c : cases) {
    // A fresh table per case, so every case writes row 1.
    sink = ProbedTable();
    extended = c.extended;
    Decode(Record("01", "1", c.index));
    // Cells start at column 1 because column 0 is the row label.
    for (size_t col = 0; col < c.cells.size(); ++col)
      EXPECT_EQ(sink.Cell(static_cast<int>(col) + 1, 1), c.cells[col]) << c.index << " extended " << c.extended;
  }
}

TEST_F(FamilyCRecord, CustomerIndexBeyondTheTableIsNoCustomer) {
  // Index 600 is read against the table's own size, not only against StoredCustomers, so the cell
  // stays empty.
  inst.StoredCustomers = 9999;  // never left so by an export; the decoder must still stay inside the table
  Select({field::CustomerNo});
  Decode(Record("01", "1", "0600"));
  EXPECT_EQ(sink.Cell(1, 1), "");
}

TEST_F(FamilyCRecord, FuelCellTakesTheBuiltInNameInTheInstrumentsLanguage) {
  struct Case {
    const char* fuel;
    int fuelCount;
    int language;
    const char* expected;
  };
  // Names keep a language-specific padding. "15" with 16 fuels is empty, and "99" is cut to 15 and
  // is also empty. A count of 0 gives fuel 0's name. Non-numeric and negative codes still give a
  // name, not an empty cell.
  const Case cases[] = {
      {"02", 16, 4, "Propan           "},
      {"02", 16, 0, "Fl\xFCssiggas Propan  "},
      {"15", 16, 0, ""},                        // the instrument's 16th fuel has no built-in name
      {"99", 16, 0, ""},                        // limited to 15, still no name
      {"05", 3, 2, "Propano        "},          // limited to the instrument's count
      {"07", 0, 1, "Fuel oil EL      "},        // no fuel names: fuel 0
      {"xx", 16, 2, "Gasolio        "},
      {"-1", 16, 1, "Fuel oil EL      "},
  };
  Select({field::Fuel});
  for (const Case& c : cases) {
    sink = ProbedTable();
    // Count and language carry over between cases until they are overwritten.
    inst.FuelCount = c.fuelCount;
    language = c.language;
    Decode(Record("02").M(14, c.fuel));
    EXPECT_EQ(sink.Cell(1, 1), c.expected) << c.fuel << " count " << c.fuelCount << " language " << c.language;
  }
}

class FamilyCTestSeries : public FamilyCRecord {
 protected:
  FamilyCTestSeries() {
    // Fourteen fields, including NO, NOx and Pressure, which the sub-rows must leave empty.
    Select({field::SerialNo, field::DateTime, field::Fuel, field::TFlue, field::O2, field::CO2, field::CO,
            field::CO0, field::NO, field::NOx, field::Pressure, field::Lambda, field::Qa, field::Eta});
  }
  // Block B: three 38-character groups.
  static std::string BlockB() {
    RecordText b(114);
    // The third group has dashes for flue temperature and O2 so that its sub-row shows those cells
    // empty.
    const char* groups[3][8] = {
        {"01805", "045", "00012", "00015", "112", "0065", "0935", "0127"},
        {"01811", "046", "00013", "00016", "113", "0066", "0934", "0128"},
        {"-----", "---", "00014", "00017", "114", "0067", "0933", "0129"},
    };
    // Within a group: flue 0, O2 5, CO 8, CO0 13, CO2 18, Qa 21, Eta 25, Lambda 29. These match
    // the sub-row expectations, for example "0935" → "93,5" for Eta.
    const int offsets[8] = {0, 5, 8, 13, 18, 21, 25, 29};
    for (int k = 0; k < 3; ++k)
      for (int f = 0; f < 8; ++f) b.At(1 + 38 * k + offsets[f], groups[k][f]);
    return b;
  }
  static std::string BlockA(const std::string& factor, const std::string& no1, const std::string& no2,
                            const std::string& no3) {
    // The factor takes 4 characters at 74, and each sub-measurement's NO takes 5 characters at 78,
    // 83 and 88.
    return RecordText(92).At(74, factor).At(78, no1).At(83, no2).At(88, no3);
  }
  std::string Average(const std::string& no = "00025") const {
    // Header block "0012": with ModelCode 4 the decoder fetches 11 then 12, and with -1 only 11.
    return Record("03", "1", "0000", "0012").M(109, no).M(71, "000105");
  }
};

TEST_F(FamilyCTestSeries, NoxModelReadsBlockABeforeItsOwnBlockAndAddsThreeSubRows) {
  blocks[11] = BlockA("0000", "00025", "00000", "-----");
  blocks[12] = BlockB();
  // The average row is row 1 and its three sub-rows are rows 2 to 4, but Decode still returns 2.
  EXPECT_EQ(Decode(Average()), 2);
  EXPECT_EQ(fetched, (std::vector<int>{11, 12}));
  ASSERT_EQ(sink.LastRow(), 4);
  EXPECT_EQ(sink.Cell(0, 1), "Med.");
  EXPECT_EQ(At(field::NO, 1), "25");  // the average's NO has no decimals
  EXPECT_EQ(At(field::NOx, 1), "0");  // factor 0
  EXPECT_EQ(At(field::Pressure, 1), "1,05");

  struct Sub {
    const char* label;
    const char* no;
    const char* nox;
    const char* flue;
    const char* o2;
    const char* co;
    const char* co0;
    const char* co2;
    const char* qa;
    const char* eta;
    const char* lambda;
  };
  // Sub-row NO keeps one decimal ("00025" → "25,0"), "00000" gives "0,0" and dashes give "". With
  // factor 0, NOx is "0" beside a nonzero NO and a single space beside a zero or missing one.
  const Sub subs[3] = {
      {"Pr.1", "25,0", "0", "180,5", "4,5", "12", "15", "11,2", "6,5", "93,5", "1,27"},
      {"Pr.2", "0,0", " ", "181,1", "4,6", "13", "16", "11,3", "6,6", "93,4", "1,28"},
      {"Pr.3", "", " ", "", "", "14", "17", "11,4", "6,7", "93,3", "1,29"},
  };
  for (int k = 0; k < 3; ++k) {
    const int row = 2 + k;
    const Sub& s = subs[k];
    EXPECT_EQ(sink.Cell(0, row), s.label);
    EXPECT_EQ(At(field::NO, row), s.no) << s.label;
    EXPECT_EQ(At(field::NOx, row), s.nox) << s.label;
    EXPECT_EQ(At(field::TFlue, row), s.flue) << s.label;
    EXPECT_EQ(At(field::O2, row), s.o2) << s.label;
    EXPECT_EQ(At(field::CO, row), s.co) << s.label;
    EXPECT_EQ(At(field::CO0, row), s.co0) << s.label;
    EXPECT_EQ(At(field::CO2, row), s.co2) << s.label;
    EXPECT_EQ(At(field::Qa, row), s.qa) << s.label;
    EXPECT_EQ(At(field::Eta, row), s.eta) << s.label;
    EXPECT_EQ(At(field::Lambda, row), s.lambda) << s.label;
    // Sub-rows carry no identity and no fields outside the sub-measurement.
    EXPECT_EQ(At(field::SerialNo, row), "") << s.label;
    EXPECT_EQ(At(field::DateTime, row), "") << s.label;
    EXPECT_EQ(At(field::Fuel, row), "") << s.label;
    EXPECT_EQ(At(field::Pressure, row), "") << s.label;
  }
}

TEST_F(FamilyCTestSeries, NoxIsNoTimesTheInstrumentsFactor) {
  struct Case {
    const char* factor;
    const char* subNo;
    const char* averageNo;
    const char* subNox;
    const char* averageNox;
  };
  // The factor is read in hundredths. 100 × 105 / 100 = 105, and the average 200 gives 210. 33 ×
  // 150 / 100 = 49.5, which becomes "50". A blank factor gives "0". A zero sub-NO gives " ", while
  // a zero average gives "0".
  const Case cases[] = {
      {"0000", "00025", "00025", "0", "0"},
      {"0000", "00000", "00000", " ", "0"},
      {"0105", "00100", "00200", "105", "210"},
      {"0150", "00033", "00033", "50", "50"},  // 49.5 rounds away from zero
      {"    ", "00100", "00100", "0", "0"},    // no factor
  };
  for (const Case& c : cases) {
    sink = ProbedTable();
    // The same NO goes into all three sub-measurements, so every sub-row expects the same NOx.
    blocks[11] = BlockA(c.factor, c.subNo, c.subNo, c.subNo);
    blocks[12] = BlockB();
    Decode(Average(c.averageNo));
    EXPECT_EQ(At(field::NOx, 1), c.averageNox) << "factor " << c.factor;
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(At(field::NOx, row), c.subNox) << "factor " << c.factor;
  }
}

TEST_F(FamilyCTestSeries, MissingAverageNoGivesNoNoxRatherThanZero) {
  blocks[11] = BlockA("0105", "00100", "00100", "00100");
  blocks[12] = BlockB();
  // A missing average NO blanks both average cells. Sub-rows still compute 100 × 105 / 100 = 105.
  Decode(Average("-----"));
  EXPECT_EQ(At(field::NO, 1), "");
  EXPECT_EQ(At(field::NOx, 1), "");
  EXPECT_EQ(At(field::NOx, 2), "105");
}

TEST_F(FamilyCTestSeries, OtherModelsHaveOnlyTheSubMeasurementBlockAndNoNo) {
  // A model without NOx data: block 11 is now the sub-measurement block and no factor is read.
  inst.ModelCode = -1;
  blocks[11] = BlockB();
  EXPECT_EQ(Decode(Average()), 2);
  EXPECT_EQ(fetched, (std::vector<int>{11}));
  ASSERT_EQ(sink.LastRow(), 4);
  EXPECT_EQ(At(field::NO, 1), "25");
  EXPECT_EQ(At(field::NOx, 1), "");
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(At(field::NO, row), "");
    EXPECT_EQ(At(field::NOx, row), " ");
  }
  EXPECT_EQ(At(field::TFlue, 2), "180,5");
}

TEST_F(FamilyCTestSeries, BlockNumberZeroGivesOnlyTheAverageRow) {
  // Block number 0 fetches nothing, yet the record still counts as 2. NOx stays empty without a
  // factor.
  EXPECT_EQ(Decode(Record("03", "1", "0000", "0000").M(109, "00025")), 2);
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(sink.LastRow(), 1);
  EXPECT_EQ(sink.Cell(0, 1), "Med.");
  EXPECT_EQ(At(field::NOx, 1), "");
}

TEST_F(FamilyCTestSeries, LostBlockEndsTheRecordAfterTheAverageRow) {
  lineFails = true;
  // Both models try block 11 only and then stop, leaving just the average row.
  for (int model : {4, -1}) {
    sink = ProbedTable();
    fetched.clear();
    inst.ModelCode = model;
    EXPECT_EQ(Decode(Average()), 2);
    EXPECT_EQ(fetched, (std::vector<int>{11})) << "model " << model;
    EXPECT_EQ(sink.LastRow(), 1);
  }
}

TEST_F(FamilyCTestSeries, AverageWithoutValidValuesIsLabelledButNotExpanded) {
  // Status 0 gives a labelled average with identity cells only. No block is fetched and the count
  // is 1.
  EXPECT_EQ(Decode(Record("03", "0", "0001", "0012")), 1);
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(sink.LastRow(), 1);
  EXPECT_EQ(sink.Cell(0, 1), "Med.");
  EXPECT_EQ(At(field::SerialNo, 1), "C-4711");
  EXPECT_FALSE(WrittenAt(field::O2, 1));
}

TEST_F(FamilyCRecord, RecordTypeAndStatusDecideTheRow) {
  struct Case {
    const char* type;
    const char* status;
    bool draftSelected;
    int rows;
    const char* label;
    const char* draft;
    const char* o2;
  };
  // "2 " reads as type 02. Types 05, 00 and blanks give no row even with the draft column
  // selected. Type 18 with status 1 gives a "Tir.corr." row only when DraftCorr is selected, with
  // "000123" at 24 → "12,3" and O2 empty. Status 2 gives an unlabelled row with no draft.
  const Case cases[] = {
      {"02", "1", false, 1, "", "", "4,5"},
      {"2 ", "1", false, 1, "", "", "4,5"},
      {"02", "0", false, 1, "", "", ""},     // not valid: identity only
      {"01", "1", false, 1, "", "", ""},
      {"05", "1", true, 0, "", "", ""},      // a type no layout covers
      {"00", "1", true, 0, "", "", ""},
      {"  ", "1", true, 0, "", "", ""},
      {"18", "1", false, 0, "", "", ""},     // corrected draft without its column
      {"18", "1", true, 1, "Tir.corr.", "12,3", ""},
      {"18", "2", true, 1, "", "", ""},
  };
  for (const Case& c : cases) {
    sink = ProbedTable();
    Select({field::DateTime, field::O2});
    // Set after Select, which would otherwise clear it.
    if (c.draftSelected) selected[field::DraftCorr] = true;
    // Both draft and O2 text are present in every case, so only type and status decide which cells
    // fill.
    const int prepared = Decode(Record(c.type, c.status).M(33, "045").M(24, "000123"));
    EXPECT_EQ(sink.LastRow(), c.rows) << "type '" << c.type << "' status " << c.status;
    EXPECT_EQ(prepared, c.rows) << "type '" << c.type << "'";
    if (c.rows == 0) continue;
    EXPECT_EQ(sink.Cell(0, 1), c.label) << "type '" << c.type << "'";
    EXPECT_EQ(At(field::DateTime, 1), "2612081403");
    EXPECT_EQ(At(field::DraftCorr, 1), c.draft) << "type '" << c.type << "' status " << c.status;
    EXPECT_EQ(At(field::O2, 1), c.o2) << "type '" << c.type << "' status " << c.status;
  }
}

TEST_F(FamilyCTestSeries, ShortAndGarbledRecordsAndBlocksNeverReadOutsideTheirText) {
  // Every field is selected so that each field's reader runs on the short text.
  SelectRange(0, 23);
  blocks[0] = "12";
  blocks[1] = "";
  blocks[11] = "x";
  // A block far longer than the 114 characters a sub-measurement block holds, filled with high
  // bytes.
  blocks[12] = std::string(200, '\xFF');
  const std::string texts[] = {
      "",
      "0",
      "00010100001   ",
      "00010100001   031",                  // valid test series, nothing after the status
      "00010100012   031261208",            // date cut short
      "00020100001   03126120814030",       // fuel cut short
      "00020100012   03\xFF" "2612081403029",
      std::string(127, ' '),
      std::string(127, '-'),
      std::string(127, '\0'),
      "$$$$$$$$$$$$$$03$",
  };
  for (const std::string& text : texts) {
    sink = ProbedTable();
    Decode(text);
    // No input may make more than the average row and its three sub-rows.
    EXPECT_LE(sink.LastRow(), 4);
  }
}

}  // namespace
}  // namespace zemat::family_c
