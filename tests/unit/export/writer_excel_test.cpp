// The spreadsheet export as the engine drives it: layout of the sheet, cell kinds, the options of
// the EXCEL group, and the file it ends up in.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "export/excel_cell_value.h"
#include "unit/export/html_xls_test_kit.h"

namespace zemat {
namespace {

using testkit::BoundEngine;
using testkit::Cells;
using testkit::Records;
using testkit::SheetCell;
using X = TZorExportOptions;
using E = TZorExportExcelOptions;

// The grid covers each kind of cell the writer chooses between: decimal numbers, a comma decimal
// that stays text, an empty cell, a hex value ($1A becomes the integer 26), exponent notation (1e3
// becomes 1000), a hex value past 16 bits that stays text, and a 300-character note that the sheet
// cuts to 255 characters.
const testing::GridRows kSmallGrid = {
    {"No", "Temp \xB0" "C", "O2 %", "Note"},
    {"1", "20.5", "20,9", "a, \"b\"; {c} \\d"},
    {"2", "-3", "", "$1A"},
    {"3", "1e3", "0x10000", std::string(300, 'L')},
};

// Exports the engine's grid as a spreadsheet into `folder` and returns the file's bytes.
std::string ExportSheet(BoundEngine& bound, const testing::ScopedTempDir& folder,
                        const std::string& name = "sheet.xls") {
  // The status is checked with EXPECT, not ASSERT, so a failed export still goes on to read the
  // file and the calling test reports its own mismatches as well.
  bound.engine.SetExportType(TZorExportType::xtExcel);
  const ExportResult result = bound.engine.ExportToFile(folder / name);
  EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
  return testing::ReadBytes(folder / name);
}

// Scans every cell and keeps the last one at the given position, or returns null when no cell sits
// there.
const SheetCell* CellAt(const std::vector<SheetCell>& cells, int row, int column) {
  const SheetCell* found = nullptr;
  for (const auto& cell : cells)
    if (cell.row == row && cell.column == column) found = &cell;
  return found;
}

TEST(ExcelExport, ProgramSettingsGolden) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  EXPECT_TRUE(testing::MatchesGolden(ExportSheet(bound, folder), "export/xls_program_settings.xls"));
}

// Row numbers, column widths, protection, the oldest version, no borders.
TEST(ExcelExport, NumberedGolden) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  auto& engine = bound.engine;
  engine.Options.Include(X::xoRowNumbers);
  // Assigning the set replaces every EXCEL option with column widths alone, so options that are on
  // by default are dropped, not just left unchanged.
  engine.EXCEL.Options = {E::reSetColumnWidths};
  engine.EXCEL.Protected = true;
  engine.EXCEL.Header = "Q&A";
  engine.EXCEL.Footer = "";
  engine.EXCEL.ExcelVersion = TZorExcelVersion::xls21;
  const std::string bytes = ExportSheet(bound, folder);
  EXPECT_TRUE(testing::MatchesGolden(bytes, "export/xls_numbered.xls"));

  // The same sheet made when the engine still took header and footer lines from its callers:
  // two lines and an empty cell above the table, one line two rows below it. Without them the
  // table's cells are the same, three rows higher up.
  auto withFontAndLook = [](std::vector<SheetCell> cells) {
    // Keeps the id, the position, the text, the number and the bytes attr[1] and attr[2]; attr[0]
    // is left out, so only these fields must agree between the two files.
    std::vector<std::tuple<uint16_t, int, int, std::string, double, uint8_t, uint8_t>> out;
    for (const auto& c : cells) out.emplace_back(c.id, c.row, c.column, c.text, c.number, c.attr[1], c.attr[2]);
    return out;
  };
  std::vector<SheetCell> older = Cells(testing::ReadBytes(testing::TestDataPath("export/xls_numbered_header_footer.xls")));
  // The older file holds four extra cells: the two lines and the empty cell above the table, and
  // the line below it.
  ASSERT_EQ(older.size(), 4 + Cells(bytes).size());
  EXPECT_EQ(older[0].text, "Plant 7");
  EXPECT_EQ(older.back().text, "Checked");
  // Drops the three cells above the table and the one below it, then moves the rest up three rows,
  // so the caption row at row 3 in the older file lines up with row 0 in the new one.
  older.erase(older.begin(), older.begin() + 3);
  older.pop_back();
  for (auto& cell : older) cell.row -= 3;
  EXPECT_EQ(withFontAndLook(Cells(bytes)), withFontAndLook(older));
}

TEST(ExcelExport, ProgramSettingsLayout) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  const std::string bytes = ExportSheet(bound, folder);
  const auto records = Records(bytes);
  std::vector<uint16_t> ids;
  for (const auto& r : records)
    if (r.id < 1 || r.id > 5) ids.push_back(r.id);
  // Start, code page, three fonts, two cell formats (captions, data), page footer "&P", four
  // margins, protection off, end.
  EXPECT_EQ(ids, (std::vector<uint16_t>{0x0809, 0x0200, 0x42, 0x31, 0x31, 0x31, 0x43, 0x43, 0x15, 0x26, 0x29, 0x28,
                                        0x27, 0x12, 0x0A}));

  const auto cells = Cells(bytes);
  // Four grid rows times four columns, with no row-number column, give 16 cells.
  ASSERT_EQ(cells.size(), 16u);
  for (const auto& cell : cells) {
    EXPECT_EQ(cell.attr[1], cell.row == 0 ? 0x40 : 0x80) << "bold captions in row 1, the table font below";
    EXPECT_EQ(cell.attr[2], 0x78) << "four borders";
    EXPECT_EQ(cell.attr[0], cell.row == 0 ? 0x40 : 0x41) << "locked, and the format of its font";
  }
  struct Expected {
    int row, column;
    uint16_t id;
    std::string text;
    double number;
  };
  // Id 2 holds an integer ($1A is 26), 3 a floating number and 4 text. The comma decimal, the hex
  // value past 16 bits and the empty O2 cell are all text cells, the empty one with empty text.
  // Positions left out of the list are counted in the 16 but are not checked.
  const Expected expected[] = {
      {0, 1, 4, "Temp \xB0" "C", 0}, {1, 0, 3, "", 1},     {1, 1, 3, "", 20.5},      {1, 2, 4, "20,9", 0},
      {1, 3, 4, "a, \"b\"; {c} \\d", 0}, {2, 1, 3, "", -3}, {2, 2, 4, "", 0},         {2, 3, 2, "", 26},
      {3, 1, 3, "", 1000},            {3, 2, 4, "0x10000", 0}, {3, 3, 4, std::string(255, 'L'), 0},
  };
  for (const auto& e : expected) {
    const SheetCell* cell = CellAt(cells, e.row, e.column);
    ASSERT_NE(cell, nullptr) << e.row << "," << e.column;
    EXPECT_EQ(cell->id, e.id) << e.row << "," << e.column;
    EXPECT_EQ(cell->text, e.text) << e.row << "," << e.column;
    EXPECT_EQ(cell->number, e.number) << e.row << "," << e.column;
  }
}

TEST(ExcelExport, WithoutCaptionsAndHeaderTheFirstRowStaysEmpty) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  // With captions off, row 0 holds no cell and the data rows stay at rows 1 to 3 instead of moving
  // up.
  bound.engine.Options.Exclude(X::xoShowHeader);
  const auto cells = Cells(ExportSheet(bound, folder));
  ASSERT_FALSE(cells.empty());
  // This relies on Cells returning the cells in file order, lowest row first.
  EXPECT_EQ(cells.front().row, 1);
  EXPECT_EQ(cells.back().row, 3);
}

TEST(ExcelExport, CellsAsTextWritesEveryValueAsALabel) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  // Row numbers shift the grid one column to the right, so (2,0) is the row number "2" and (2,2)
  // is the grid's -3; both come out as text although both read as numbers.
  bound.engine.Options.Include(X::xoRowNumbers);
  bound.engine.EXCEL.Options.Include(E::reCellsAsText);
  const auto cells = Cells(ExportSheet(bound, folder));
  for (const auto& cell : cells) {
    if (cell.row == 0 && cell.column == 0) EXPECT_EQ(cell.id, 1) << "the row-number column of the captions";
    else EXPECT_EQ(cell.id, 4) << cell.row << "," << cell.column;
  }
  EXPECT_EQ(CellAt(cells, 2, 0)->text, "2");
  EXPECT_EQ(CellAt(cells, 2, 2)->text, "-3");
}

TEST(ExcelExport, RowNumbersAreIntegersUnlessTheFormatAddsText) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  bound.engine.Options.Include(X::xoRowNumbers);
  // The default row-number format gives the third data row an integer cell, id 2, with the value
  // 3.
  auto cells = Cells(ExportSheet(bound, folder, "plain.xls"));
  EXPECT_EQ(CellAt(cells, 3, 0)->id, 2);
  EXPECT_EQ(CellAt(cells, 3, 0)->number, 3);

  // A format that adds text around the number turns each row number into a label, here "No. 3" for
  // row 3.
  ASSERT_TRUE(bound.engine.SetRowNumberFormat("No. %d"));
  cells = Cells(ExportSheet(bound, folder, "prefixed.xls"));
  EXPECT_EQ(CellAt(cells, 3, 0)->id, 4);
  EXPECT_EQ(CellAt(cells, 3, 0)->text, "No. 3");
}

TEST(ExcelExport, AlignmentsAreUsedOnlyWithTheOptionAndResetAfterEachCell) {
  testing::ScopedTempDir folder;
  BoundEngine bound({{"a", "b", "c", "d"}, {"1", "2", "3", "4"}});
  // There is one alignment per grid column; the row-number column gets none of its own.
  bound.engine.alignments = {CellAlignment::None, CellAlignment::Left, CellAlignment::Right, CellAlignment::Centre};
  bound.engine.Options.Include(X::xoRowNumbers);
  auto cells = Cells(ExportSheet(bound, folder, "aligned.xls"));
  // Data row: row number (general), then general, left, right, centre; borders on all.
  const uint8_t expected[] = {0x78, 0x78, 0x79, 0x7B, 0x7A};
  for (int col = 0; col < 5; ++col) EXPECT_EQ(CellAt(cells, 1, col)->attr[2], expected[col]) << col;

  // Alignments are in use by default; excluding the option brings every cell back to 0x78.
  bound.engine.Options.Exclude(X::xoUseAlignments);
  cells = Cells(ExportSheet(bound, folder, "plain.xls"));
  for (int col = 0; col < 5; ++col) EXPECT_EQ(CellAt(cells, 1, col)->attr[2], 0x78) << col;
}

TEST(ExcelExport, TruncationCutsTheCellText) {
  testing::ScopedTempDir folder;
  BoundEngine bound({{"Customer"}, {"M\xFCller & S\xF6hne"}});
  bound.engine.Options.Include(X::xoTruncate);
  // A width of 6 keeps three characters plus "...", so "Customer" becomes "Cus...". The data cell
  // is cut the same way and keeps its first three bytes.
  bound.engine.ColumnWidths = {"6"};
  const auto cells = Cells(ExportSheet(bound, folder));
  EXPECT_EQ(CellAt(cells, 0, 0)->text, "Cus...");
  EXPECT_EQ(CellAt(cells, 1, 0)->text, "M\xFCl...");
}

TEST(ExcelExport, TheFileAlwaysGetsTheSpreadsheetExtension) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  bound.engine.SetExportType(TZorExportType::xtExcel);
  // ExportToFile replaces the given ".txt" with the upper-case ".XLS" and writes nothing under the
  // name it was given.
  ASSERT_EQ(bound.engine.ExportToFile(folder / "result.txt").status, ExportResult::Status::Written);
  EXPECT_TRUE(std::filesystem::exists(folder / "result.XLS"));
  EXPECT_FALSE(std::filesystem::exists(folder / "result.txt"));

  // Export in file style takes its path from FileName, applies the same extension rule and reports
  // the path it wrote in result.target.
  bound.engine.ExportStyle = TZorExportStyle::xsFile;
  bound.engine.FileName = folder / "second.txt";
  const ExportResult result = bound.engine.Export();
  EXPECT_EQ(result.status, ExportResult::Status::Written);
  EXPECT_EQ(result.target, folder / "second.XLS");
  EXPECT_TRUE(std::filesystem::exists(folder / "second.XLS"));
}

TEST(ExcelExport, AFileThatCannotBeWrittenFailsTheExport) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  bound.engine.SetExportType(TZorExportType::xtExcel);
  // The subfolder does not exist and is not created, so the write fails and the result carries a
  // non-empty reason.
  const ExportResult result = bound.engine.ExportToFile(folder / "missing/sheet.xls");
  EXPECT_TRUE(result.Failed());
  EXPECT_FALSE(result.reason.empty());
}

TEST(ExcelCellValue, ChoosesTheCellByTheText) {
  // Label, Number and Integer stand for the string_view, double and int32_t alternatives of
  // ExcelValue.
  enum Kind { Label, Number, Integer };
  // Leading spaces are allowed and trailing ones are not. A comma is not a decimal point, and inf,
  // nan, 1e999 (beyond a double), times and dates stay text. Hex written with $, x, 0x or 0X reads
  // as an integer up to FFFF.
  const struct {
    const char* text;
    Kind kind;
    double value;
  } cases[] = {
      {"20.5", Number, 20.5},   {"  -3", Number, -3},    {"+7", Number, 7},       {"1e3", Number, 1000},
      {"2.5E-1", Number, 0.25}, {".5", Number, 0.5},     {"5.", Number, 5},       {"007", Number, 7},
      {"20,5", Label, 0},       {"20.5 ", Label, 0},     {"1e", Label, 0},        {"inf", Label, 0},
      {"nan", Label, 0},        {"1e999", Label, 0},     {"", Label, 0},          {"-", Label, 0},
      {".", Label, 0},          {"12:30", Label, 0},     {"08.12.2026", Label, 0}, {"$1A", Integer, 26},
      {"x1f", Integer, 31},     {"0XFF", Integer, 255},  {" $FFFF", Integer, 65535},
      // Beyond 16 bits the low bits would show a wrong number; the text stays.
      {"$10000", Label, 0},     {"0x", Label, 0},        {"$-5", Label, 0},       {"x1G", Label, 0},
  };
  for (const auto& c : cases) {
    // With false as the second argument the text alone picks the kind of cell.
    const ExcelValue value = DataCellValue(c.text, false);
    switch (c.kind) {
      case Label: EXPECT_EQ(std::get<std::string_view>(value), c.text) << '"' << c.text << '"'; break;
      case Number: EXPECT_DOUBLE_EQ(std::get<double>(value), c.value) << '"' << c.text << '"'; break;
      case Integer: EXPECT_EQ(std::get<int32_t>(value), c.value) << '"' << c.text << '"'; break;
    }
    // With true every text, numeric or not, comes back unchanged as a label.
    EXPECT_EQ(std::get<std::string_view>(DataCellValue(c.text, true)), c.text);
  }
}

TEST(ExcelCellValue, RowNumbersReadAsIntegers) {
  EXPECT_EQ(std::get<int32_t>(RowNumberCellValue("12", false)), 12);
  // A leading space and a $ prefix are accepted here too, so " $10" gives 16.
  EXPECT_EQ(std::get<int32_t>(RowNumberCellValue(" $10", false)), 16);
  // 70000 stays text, so row numbers also have an upper bound for the integer cell. A prefix such
  // as "No. " and the true flag also keep the text.
  EXPECT_EQ(std::get<std::string_view>(RowNumberCellValue("70000", false)), "70000");
  EXPECT_EQ(std::get<std::string_view>(RowNumberCellValue("No. 1", false)), "No. 1");
  EXPECT_EQ(std::get<std::string_view>(RowNumberCellValue("12", true)), "12");
}

}  // namespace
}  // namespace zemat
