/*
 * Tests for the spreadsheet writer, checked against its raw bytes through the kit's record and
 * cell readers. Each test builds a TZorNativeExcel, sets its look (fonts, alignment, borders,
 * protection flags) and cursor, writes cells or page settings, then compares records. The tests
 * pin down the record order (file start, fonts, cell formats, page settings, cells), the sharing
 * and limit of cell formats, and how the cursor moves and wraps. They also pin down that changing
 * the version or writing after Close starts a fresh file, and the file name and save rules.
 */
#include "export/native_excel.h"

#include <gtest/gtest.h>

#include "unit/export/html_xls_test_kit.h"

namespace zemat {
namespace {

using testkit::Cells;
using testkit::Rec;
using testkit::Records;
using M = TZorMoveAfterEnter;
using B = TZorExcelBorders;

// Beginning of file (BIFF5 id, version field 0x0200), dimensions and the Windows-1252 code page.
const std::string kFreshBiff5 = Rec(0x0809, {0x00, 0x02, 0x10, 0x00, 0x00, 0x00}) +
                                Rec(0x0200, {0, 0, 0xFF, 0xFF, 0, 0, 0x00, 0x01, 0, 0}) + Rec(0x0042, {0xE4, 0x04});

// A new sheet holds only the file start, dimensions and code page records, so its bytes equal
// kFreshBiff5 exactly.
TEST(NativeExcel, StartsWithBeginningOfFileDimensionsAndCodePage) {
  TZorNativeExcel sheet;
  EXPECT_EQ(sheet.Bytes(), kFreshBiff5);

  // Each version writes its own start and dimensions records. BIFF2's are shorter than the others'
  // and use other ids, while the code page record that follows is the same for all.
  const struct {
    TZorBIFFVersion version;
    std::string start;
  } cases[] = {
      {TZorBIFFVersion::bvBIFF2,
       Rec(0x0009, {0x00, 0x02, 0x10, 0x00}) + Rec(0x0000, {0, 0, 0xFF, 0xFF, 0, 0, 0x00, 0x01})},
      {TZorBIFFVersion::bvBIFF3,
       Rec(0x0209, {0x00, 0x02, 0x10, 0x00, 0, 0}) + Rec(0x0200, {0, 0, 0xFF, 0xFF, 0, 0, 0x00, 0x01, 0, 0})},
      {TZorBIFFVersion::bvBIFF4,
       Rec(0x0409, {0x00, 0x02, 0x10, 0x00, 0, 0}) + Rec(0x0200, {0, 0, 0xFF, 0xFF, 0, 0, 0x00, 0x01, 0, 0})},
  };
  for (const auto& c : cases) {
    sheet.SetBIFF(c.version);
    EXPECT_EQ(sheet.Bytes(), c.start + Rec(0x0042, {0xE4, 0x04})) << static_cast<int>(c.version);
  }
}

// Writing one font and one label gives content that a version change must throw away.
TEST(NativeExcel, ChangingTheVersionDiscardsEverythingWritten) {
  TZorNativeExcel sheet;
  TZorFont font;
  sheet.AddFont(&font);
  sheet.WriteLabel("gone");
  sheet.SetBIFF(TZorBIFFVersion::bvBIFF5);  // the same version: nothing happens
  EXPECT_EQ(Cells(sheet.Bytes()).size(), 1u);

  // Switching away and back resets the file even though the final version equals the first; fonts
  // are dropped too, so FontCount returns to 0.
  sheet.SetBIFF(TZorBIFFVersion::bvBIFF2);
  sheet.SetBIFF(TZorBIFFVersion::bvBIFF5);
  EXPECT_EQ(sheet.Bytes(), kFreshBiff5);
  EXPECT_EQ(sheet.FontCount(), 0);
}

// Six fonts are added (a null one, bold, other, then bold three more times), but FontCount stops
// at 4.
TEST(NativeExcel, WritesFontsUpToFourBeforeTheCellFormats) {
  TZorNativeExcel sheet;
  TZorFont bold = BoldFont();
  TZorFont other;
  other.Name = "Arial";
  other.Size = 10;
  other.Italic = other.Underline = other.StrikeOut = true;
  // A null font still adds a record; records[3] shows it names MS Sans Serif.
  sheet.AddFont(nullptr);
  sheet.AddFont(&bold);
  sheet.WriteBlank();  // adds the first cell format
  sheet.AddFont(&other);
  for (int i = 0; i < 3; ++i) sheet.AddFont(&bold);
  EXPECT_EQ(sheet.FontCount(), 4);

  const auto records = Records(sheet.Bytes());
  std::vector<uint16_t> ids;
  // The expected ids are the three start records, the four font records, one cell format (0x43),
  // then the blank cell (0x01).
  for (const auto& r : records) ids.push_back(r.id);
  // The font added after the cell still stands before the cell format that names fonts by order.
  EXPECT_EQ(ids, (std::vector<uint16_t>{0x0809, 0x0200, 0x0042, 0x31, 0x31, 0x31, 0x31, 0x43, 0x01}));
  EXPECT_EQ(records[3].data, std::string("\xA0\x00\x01\x00\x0D" "MS Sans Serif", 18));
  // The "other" font record: name length 5 followed by "Arial".
  EXPECT_EQ(records[4].data, std::string("\xC8\x00\x0E\x00\x05" "Arial", 10));
}

// SetActiveFont accepts 0 up to FontCount inclusive and ignores anything higher. With two fonts, 3
// is dropped and 2 is kept; after a third font, 3 is accepted.
TEST(NativeExcel, ActiveFontAcceptsIndexesUpToTheNumberOfFonts) {
  TZorNativeExcel sheet;
  TZorFont font;
  sheet.AddFont(&font);
  sheet.AddFont(&font);
  sheet.SetActiveFont(3);
  EXPECT_EQ(sheet.ActiveFont(), 0) << "two fonts: index 3 is ignored";
  sheet.SetActiveFont(2);
  EXPECT_EQ(sheet.ActiveFont(), 2) << "index 2 counts as the number of fonts";
  sheet.AddFont(&font);
  sheet.SetActiveFont(3);
  EXPECT_EQ(sheet.ActiveFont(), 3);
  sheet.WriteBlank();
  // The font index sits in the top two bits of the second attribute byte: 3 gives 0xC0, as 1 gives
  // 0x40 elsewhere.
  EXPECT_EQ(Cells(sheet.Bytes())[0].attr[1], 0xC0);
}

// The cell's attribute bytes as stored, and the cell-format record the cell names in the low bits
// of its first byte (readers take the look from there).
TEST(NativeExcel, CellAttributesAndTheirCellFormat) {
  // Each case sets one look and the expected three attribute bytes; records[7] is the cell format
  // and records[8] the blank cell.
  const struct {
    const char* name;
    bool locked, hidden, shading;
    int font;
    TZorExcelAlignment alignment;
    TZorExcelBorderSet borders;
    uint8_t attr[3];
  } cases[] = {
      {"default", true, false, false, 0, TZorExcelAlignment::eaGeneral, {}, {0x40, 0x00, 0x00}},
      {"unlocked hidden", false, true, false, 1, TZorExcelAlignment::eaLeft, {}, {0x80, 0x40, 0x01}},
      {"centre, top and left", true, false, false, 2, TZorExcelAlignment::eaCenter, {B::ebTop, B::ebLeft},
       {0x40, 0x80, 0x2A}},
      {"right, all borders", true, false, false, 3, TZorExcelAlignment::eaRight,
       {B::ebTop, B::ebBottom, B::ebLeft, B::ebRight}, {0x40, 0xC0, 0x7B}},
      {"fill, shaded, bottom and right", true, true, true, 0, TZorExcelAlignment::eaFill, {B::ebBottom, B::ebRight},
       {0xC0, 0x00, 0xD4}},
      {"multiplan", false, false, false, 0, TZorExcelAlignment::eaMultiPlan, {}, {0x00, 0x00, 0x07}},
  };
  for (const auto& c : cases) {
    TZorNativeExcel sheet;
    TZorFont font;
    // Four fonts are needed so that case fonts 1 to 3 pass SetActiveFont's range check.
    for (int i = 0; i < 4; ++i) sheet.AddFont(&font);
    sheet.Locked = c.locked;
    sheet.Hidden = c.hidden;
    sheet.Shading = c.shading;
    sheet.SetActiveFont(c.font);
    sheet.Alignment = c.alignment;
    sheet.Borders = c.borders;
    sheet.WriteBlank();
    const auto records = Records(sheet.Bytes());
    ASSERT_EQ(records.size(), 9u) << c.name;
    EXPECT_EQ(records[7].id, 0x43) << c.name;
    // The cell format record holds the font index, a zero, and the first and third attribute
    // bytes.
    EXPECT_EQ(records[7].data, std::string({static_cast<char>(c.font), 0, static_cast<char>(c.attr[0]),
                                            static_cast<char>(c.attr[2])}))
        << c.name;
    // First format: index 0 in the low six bits.
    EXPECT_EQ(records[8].data, std::string("\0\0\0\0", 4) + std::string(reinterpret_cast<const char*>(c.attr), 3))
        << c.name;
  }
}

// Labels a and c share one look and so one format. Font 1 makes a second format and all borders a
// third, so the format indexes go 0, 1, 0, 2.
TEST(NativeExcel, CellsWithTheSameLookShareOneCellFormat) {
  TZorNativeExcel sheet;
  TZorFont font;
  sheet.AddFont(&font);
  sheet.AddFont(&font);
  sheet.WriteLabel("a");
  sheet.SetActiveFont(1);
  sheet.WriteLabel("b");
  sheet.SetActiveFont(0);
  sheet.WriteLabel("c");
  sheet.Borders = kAllExcelBorders;
  sheet.WriteLabel("d");

  int formats = 0;
  for (const auto& r : Records(sheet.Bytes())) formats += r.id == 0x43;
  EXPECT_EQ(formats, 3);
  const auto cells = Cells(sheet.Bytes());
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].attr[0], 0x40);
  EXPECT_EQ(cells[1].attr[0], 0x41);
  EXPECT_EQ(cells[2].attr[0], 0x40);
  EXPECT_EQ(cells[3].attr[0], 0x42);
}

// Sixteen border sets times six alignments gives 96 looks, and then a cell with font 1. Only 63
// formats are ever written.
TEST(NativeExcel, SixtyThreeCellFormatsAtMostThenTheNearestIsNamed) {
  TZorNativeExcel sheet;
  TZorFont font;
  sheet.AddFont(&font);
  sheet.AddFont(&font);
  // 6 alignments x 16 border sets: more looks than a cell can name.
  for (int b = 0; b < 16; ++b)
    for (int a = 0; a < 6; ++a) {
      sheet.Borders = TZorExcelBorderSet::FromBits(static_cast<uint8_t>(b));
      sheet.Alignment = static_cast<TZorExcelAlignment>(a);
      sheet.WriteBlank();
    }
  sheet.SetActiveFont(1);
  sheet.WriteBlank();
  int formats = 0;
  for (const auto& r : Records(sheet.Bytes())) formats += r.id == 0x43;
  EXPECT_EQ(formats, 63);
  const auto cells = Cells(sheet.Bytes());
  // No cell may name format 63 (0x3F), the largest value of the six index bits.
  for (const auto& cell : cells) EXPECT_NE(cell.attr[0] & 0x3F, 0x3F) << "63 would ask for an IXFE record";
  // Once the formats are used up, a look with no match falls back to format 0. The font bits in
  // the second attribute byte still say font 1.
  EXPECT_EQ(cells.back().attr[0] & 0x3F, 0) << "no format with font 1 left: the first one";
  EXPECT_EQ(cells.back().attr[1], 0x40) << "the cell keeps its own font bits";
}

// BIFF3 and BIFF4 write a single plain format record with their own id (0x0243 or 0x0443),
// whatever the look. The cells still carry their own attribute bytes.
TEST(NativeExcel, OlderGenerationsGetOnePlainCellFormatOfTheirOwnForm) {
  using V = TZorBIFFVersion;
  for (auto [version, id] : {std::pair{V::bvBIFF3, 0x0243}, std::pair{V::bvBIFF4, 0x0443}}) {
    TZorNativeExcel sheet;
    sheet.SetBIFF(version);
    TZorFont font;
    sheet.AddFont(&font);
    sheet.AddFont(&font);
    sheet.WriteLabel("a");
    sheet.SetActiveFont(1);
    sheet.Borders = kAllExcelBorders;
    sheet.WriteLabel("b");
    const auto records = Records(sheet.Bytes());
    // Eight records: three start records, two fonts, one format and two labels.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[5].id, id);
    EXPECT_EQ(records[5].data, std::string("\0\0\x01\0\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(records[7].data.substr(4, 3), std::string("\x40\x40\x78")) << "attribute bytes as they are";
  }
}

// WriteValue picks the cell kind from the variant's type; each case checks the bytes after the
// 7-byte head of row, column and attributes.
TEST(NativeExcel, WritesEachValueKindAsItsCell) {
  const struct {
    const char* name;
    ExcelValue value;
    std::string record;  // the cell record after its 7-byte head
    uint16_t id;
  } cases[] = {
      {"integer", int32_t{513}, std::string("\x01\x02", 2), 0x02},
      {"integer above 16 bits", int32_t{70000}, std::string("\x70\x11", 2), 0x02},
      {"number", 20.5, std::string("\0\0\0\0\0\x80\x34\x40", 8), 0x03},
      {"string", std::string_view("20 \xB0" "C"), std::string("\x05" "20 \xB0" "C"), 0x04},
  };
  // The cursor starts at column 1 and, by default, moves right after a write, so Column() is 2
  // afterwards.
  for (const auto& c : cases) {
    TZorNativeExcel sheet;
    sheet.WriteValue(c.value);
    const auto records = Records(sheet.Bytes());
    // Five records: three start records, one cell format and the cell.
    ASSERT_EQ(records.size(), 5u) << c.name;
    EXPECT_EQ(records.back().id, c.id) << c.name;
    EXPECT_EQ(records.back().data.substr(7), c.record) << c.name;
    EXPECT_EQ(sheet.Column(), 2) << c.name;
  }
}

// Header and label text are both cut to 255 bytes, with a length byte of 0xFF.
TEST(NativeExcel, CutsTextsToTwoHundredFiftyFiveCharacters) {
  TZorNativeExcel sheet;
  const std::string label(300, 'L');
  sheet.PageHeader(label);
  sheet.WriteLabel(label);
  const auto records = Records(sheet.Bytes());
  // WriteLabel adds its cell format ahead of the page settings even though PageHeader was called
  // first, so the header sits at index 4.
  ASSERT_EQ(records[4].id, 0x14) << "after the cell format, which stands before the page settings";
  EXPECT_EQ(records[4].data, "\xFF" + label.substr(0, 255));
  EXPECT_EQ(Cells(sheet.Bytes())[0].text, label.substr(0, 255));
}

// Page settings are written in call order and add no cell format, since no cell is written.
TEST(NativeExcel, PageSettingsRecords) {
  TZorNativeExcel sheet;
  sheet.PageHeader("Q");
  sheet.PageFooter("&P");
  sheet.Margin(TZorExcelMargin::Left, 0.5);
  sheet.Margin(TZorExcelMargin::Right, 0.5);
  sheet.Margin(TZorExcelMargin::Top, 0.5);
  sheet.Margin(TZorExcelMargin::Bottom, 0.5);
  sheet.ColumnWidths(1, 256, 20);
  sheet.ColumnWidths(3, 4, 300);  // beyond 255 characters: kept at 255
  sheet.Protection(true);
  sheet.Protection(false);
  auto margin = [](uint16_t id) { return Rec(id, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}); };  // 0.5
  // A column width record holds the first and last column counted from 0, then the width times
  // 256. So 20 becomes bytes 0x00, 0x14, and 300 is capped at 255 (0x00, 0xFF). Protection is one
  // flag byte plus a zero.
  EXPECT_EQ(sheet.Bytes(), kFreshBiff5 + Rec(0x14, {1, 'Q'}) + Rec(0x15, {2, '&', 'P'}) + margin(0x26) + margin(0x27) +
                               margin(0x28) + margin(0x29) + Rec(0x24, {0, 255, 0x00, 0x14}) +
                               Rec(0x24, {2, 3, 0x00, 0xFF}) + Rec(0x12, {1, 0}) + Rec(0x12, {0, 0}));
}

// Rows and columns count from 1 up to kLastRow and kLastColumn. A move past an edge wraps to the
// start of the next row or column (or the end of the previous one). At the very first or very last
// cell the cursor stays put.
TEST(NativeExcel, CursorMovesAndStopsAtTheFarEnd) {
  constexpr int R = TZorNativeExcel::kLastRow, C = TZorNativeExcel::kLastColumn;
  const struct {
    M move;
    int row, column, nextRow, nextColumn;
  } cases[] = {
      {M::maNone, 5, 5, 5, 5},        {M::maRight, 5, 5, 5, 6},     {M::maRight, 5, C, 6, 1},
      {M::maRight, R, C, R, C},       {M::maLeft, 5, 5, 5, 4},      {M::maLeft, 5, 1, 4, C},
      {M::maLeft, 1, 1, 1, 1},        {M::maDown, 5, 5, 6, 5},      {M::maDown, R, 5, 1, 6},
      {M::maDown, R, C, R, C},        {M::maUp, 5, 5, 4, 5},        {M::maUp, 1, 5, R, 4},
      {M::maUp, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    TZorNativeExcel sheet;
    sheet.MoveAfterEnter = c.move;
    sheet.SetRow(c.row);
    sheet.SetColumn(c.column);
    sheet.WriteBlank();
    EXPECT_EQ(sheet.Row(), c.nextRow) << static_cast<int>(c.move) << " from " << c.row << "," << c.column;
    EXPECT_EQ(sheet.Column(), c.nextColumn) << static_cast<int>(c.move) << " from " << c.row << "," << c.column;
  }
}

// At the last cell the cursor cannot move, so both labels go to the same place. The stored
// positions are kLastRow − 1 and kLastColumn − 1, that is 65534 and 255.
TEST(NativeExcel, AtTheSheetsLastCellASecondValueOverwritesTheFirst) {
  TZorNativeExcel sheet;
  sheet.SetRow(TZorNativeExcel::kLastRow);
  sheet.SetColumn(TZorNativeExcel::kLastColumn);
  sheet.WriteLabel("first");
  sheet.WriteLabel("second");
  const auto cells = Cells(sheet.Bytes());
  ASSERT_EQ(cells.size(), 2u);
  for (const auto& cell : cells) {
    EXPECT_EQ(cell.row, 65534);
    EXPECT_EQ(cell.column, 255);
  }
}

// SetRow and SetColumn ignore values below 1 or above 65535 and 256, keeping 7 and 9. The limits
// themselves are accepted.
TEST(NativeExcel, CursorIgnoresZeroAndPositionsBeyondTheSheet) {
  TZorNativeExcel sheet;
  sheet.SetRow(7);
  sheet.SetColumn(9);
  for (int bad : {0, -1}) {
    sheet.SetRow(bad);
    sheet.SetColumn(bad);
  }
  sheet.SetRow(65536);
  sheet.SetColumn(257);
  EXPECT_EQ(sheet.Row(), 7);
  EXPECT_EQ(sheet.Column(), 9);
  sheet.SetRow(65535);
  sheet.SetColumn(256);
  EXPECT_EQ(sheet.Row(), 65535);
  EXPECT_EQ(sheet.Column(), 256);
}

// Close ends the file with record 0x0A and marks the sheet closed.
TEST(NativeExcel, AnyRecordAfterCloseStartsAFreshFile) {
  TZorNativeExcel sheet;
  TZorFont font;
  sheet.AddFont(&font);
  sheet.WriteLabel("old");
  sheet.Close();
  EXPECT_TRUE(sheet.IsClosed());
  EXPECT_EQ(Records(sheet.Bytes()).back().id, 0x0A);

  // Writing after Close starts a fresh file: the fonts are gone, so the integer cell gets a new
  // format with font 0.
  sheet.WriteInteger(7);
  EXPECT_FALSE(sheet.IsClosed());
  EXPECT_EQ(sheet.FontCount(), 0);
  // The cursor (row 1, column 2) and the look carry over; the file does not.
  EXPECT_EQ(sheet.Bytes(), kFreshBiff5 + Rec(0x43, {0, 0, 0x40, 0}) + Rec(0x02, {0, 0, 1, 0, 0x40, 0, 0, 7, 0}));

  // The second Close writes an end record, and since any record after Close starts a fresh file,
  // the result is an empty file.
  sheet.Close();
  sheet.Close();
  EXPECT_EQ(sheet.Bytes(), kFreshBiff5 + Rec(0x0A, {})) << "closing twice ends an empty file";
}

// A name ending in .xls in any letter case is kept. Any other extension is replaced by XLS and a
// missing one is appended. Dots in folders do not count, and an empty name stays empty.
TEST(NativeExcel, FileNameGetsTheSpreadsheetExtension) {
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {"result.xls", "result.xls"},   {"result.XlS", "result.XlS"},     {"result.txt", "result.XLS"},
      {"result", "result.XLS"},       {"dir.d/result", "dir.d/result.XLS"}, {"a.b.xlsx", "a.b.XLS"},
      {"C:\\data\\x.csv", "C:\\data\\x.XLS"}, {"", ""},
  };
  for (const auto& c : cases) {
    TZorNativeExcel sheet;
    sheet.SetFileName(c.given);
    EXPECT_EQ(sheet.FileName(), c.kept) << c.given;
  }
}

// Save returns nullopt on success and writes exactly Bytes(); the name "book" gets its .XLS on the
// way.
TEST(NativeExcel, SavesTheBufferAndReportsAFolderThatIsMissing) {
  testing::ScopedTempDir folder;
  TZorNativeExcel sheet;
  sheet.WriteLabel("x");
  sheet.Close();
  sheet.SetFileName(folder / "book");
  EXPECT_EQ(sheet.Save(), std::nullopt);
  EXPECT_EQ(testing::ReadBytes(folder / "book.XLS"), sheet.Bytes());

  // A missing folder makes Save return a message, which must not be empty.
  sheet.SetFileName(folder / "missing/book.xls");
  const auto failure = sheet.Save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
}

}  // namespace
}  // namespace zemat
