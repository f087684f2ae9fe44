// The walk every writer shares: widths, row numbers, truncation, progress and failures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/custom_export.h"
#include "export/format_table.h"
#include "export/row_number_format.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;
using X = TZorExportOptions;

// Each case applies the number 7; a format is used only when its one conversion is a bare %d and
// every other percent sign is a doubled %%, so "%d%%" gives "7%", while a width as in "%5d", a
// second conversion, a lone trailing "%" or no %d at all gives no result.
TEST(ApplyRowNumberFormat, UsesOnlyFormatsWithExactlyOneNumber) {
  const struct {
    const char* format;
    std::optional<std::string> expected;
  } cases[] = {
      {"%d", "7"},          {"No. %d", "No. 7"}, {"%d%%", "7%"},      {"[%d]", "[7]"},
      {"%d %d", std::nullopt}, {"%s%d", std::nullopt}, {"%n%d", std::nullopt}, {"%5d", std::nullopt},
      {"%d%", std::nullopt},   {"abc", std::nullopt},  {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplyRowNumberFormat(c.format, 7), c.expected) << c.format;
}

// A refused format leaves the earlier accepted one in place and is reported through the desk's
// ShowError text, so the check on RowNumberFormat relies on the accepted call coming first.
TEST(RowNumberFormat, AFormatWithoutTheNumberIsRefusedWithAMessage) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.SetRowNumberFormat("No. %d"));
  EXPECT_FALSE(f.engine.SetRowNumberFormat("No. %s"));
  EXPECT_EQ(f.engine.RowNumberFormat(), "No. %d");
  EXPECT_EQ(f.desk.Texts("ShowError"), std::vector<std::string>{"The format has to contain %d string."});
}

TEST(RowNumberFormat, AFormatThatCannotBeAppliedFallsBackToThePlainNumber) {
  EngineFixture f;
  f.Fill(kNoTemp);
  ASSERT_TRUE(f.engine.SetRowNumberFormat("%d%s%n"));  // holds "%d", so it is accepted...
  f.engine.Options = {X::xoRowNumbers};
  // ApplyRowNumberFormat gives no result for this format, so each line starts with the plain row
  // number and a blank, followed by the grid's own No and Temp columns, with "21" padded to the
  // width of "20.5".
  EXPECT_TRUE(SameBytes(f.Export(T::xtTXT), "1 1  20.5\r\n2 2  21  \r\n"));  // ...and never reaches printf
}

TEST(RowNumbers, AreRightAlignedToTheFormatOfTheRecordCount) {
  EngineFixture f;
  std::vector<std::vector<std::string>> rows = {{"V"}};
  for (int i = 1; i <= 11; ++i) rows.push_back({std::to_string(i * 10)});
  // The record count is 12, so the reference text "No. 12" has six characters.
  f.Fill(rows);  // RecordCount 12: reference "No. 12", six characters
  ASSERT_TRUE(f.engine.SetRowNumberFormat("No. %d"));
  f.engine.Options = {X::xoRowNumbers, X::xoShowHeader, X::xoHeaderLine};
  const std::string txt = f.Export(T::xtTXT);
  // Three is the width of the widest value "110", one is a separator for the single column, and
  // six is the reference width: the header line and the rule of dashes are both these ten
  // characters.
  EXPECT_EQ(f.engine.LineWidth(), 3 + 1 + 6);  // width + ColumnCount + reference width
  EXPECT_EQ(txt.substr(0, 36), "       V  \r\n----------\r\n No. 1 10 \r\n");
  EXPECT_NE(txt.find("No. 11 110\r\n"), std::string::npos);
}

// A source with a row selection, like a grid that selects whole rows.
class SelectingSource : public TZorCustomExport {
 public:
  // Index 0 of rows_ is the caption and data starts at index 1, so the numbers in selected name
  // grid rows as First and Eof count them; every column is four characters wide and right-aligned.
  SelectingSource(ExportDesk desk, std::vector<std::string> rows, std::set<int> selected)
      : TZorCustomExport(desk), rows_(std::move(rows)), selected_(std::move(selected)) {}
  void First() override { walk_.CurrentRow = 1; }
  CellAlignment ColumnAlignment(int) override { return CellAlignment::Right; }
  bool HasSource() override { return true; }
  bool Eof() override { return walk_.CurrentRow >= static_cast<int>(rows_.size()); }
  bool ColumnExported(int) override { return true; }
  bool RowSelected(int row) override { return selected_.count(row) > 0; }
  int ColumnTextWidth(int) override { return 4; }
  std::string ColumnCaption(int) override { return rows_[0]; }
  int ColumnCount() override { return 1; }
  void GetRowValues(TZorValues& values) override { values = {rows_[walk_.CurrentRow]}; }
  uint32_t RecordCount() override { return static_cast<uint32_t>(rows_.size()); }

 private:
  std::vector<std::string> rows_;
  std::set<int> selected_;
};

TEST(RowNumbers, CountExportedRowsSoSkippedRowsLeaveNoGap) {
  FakeDesk desk;
  ScopedTempDir folder;
  // Only grid rows 2 and 4 ("b" and "d") are written, and they are numbered 1 and 2 rather than by
  // their grid index.
  SelectingSource source(desk, {"Cap", "a", "b", "c", "d"}, {2, 4});
  source.LocalTime = &FixedExportTime;
  source.Options = {X::xoSelectedRowsOnly, X::xoRowNumbers, X::xoUseAlignments};
  source.SetExportType(T::xtTXT);
  ASSERT_FALSE(source.ExportToFile(folder / "sel").Failed());
  // Right alignment pads on the left under xoUseAlignments.
  EXPECT_TRUE(SameBytes(ReadBytes(folder / "sel"), "1    b\r\n2    d\r\n"));
}

TEST(ColumnWidths, OverridesNaturalWidthsOnlyWithIntegers) {
  const struct {
    std::vector<std::string> widths;
    bool truncate;
    const char* expected;
  } cases[] = {
      {{"abc"}, false, "0123456789 x\r\n"},          // not an integer: natural width
      {{"6"}, false, "0123456789 x\r\n"},            // longer than the override: written whole
      {{"6"}, true, "012... x\r\n"},                  // first w - 3 characters and "..."
      {{"2"}, true, "... x\r\n"},                     // narrower than the symbol: the symbol alone
      {{"12", "3"}, false, "0123456789   x  \r\n"},   // padded to the overrides
      {{" 4"}, true, "0... x\r\n"},                   // leading blanks still read as an integer
      {{"4x"}, true, "0123456789 x\r\n"},
  };
  // A fresh engine for each case; the overrides apply by column index, so a second entry such as
  // "3" pads the one-character "x" to "x  ", and "4x" is not read as an integer even with
  // truncation on.
  for (const auto& c : cases) {
    EngineFixture f;
    f.Fill({{"", ""}, {"0123456789", "x"}});
    f.engine.Options = {};
    if (c.truncate) f.engine.Options.Include(X::xoTruncate);
    f.engine.ColumnWidths = c.widths;
    EXPECT_TRUE(SameBytes(f.Export(T::xtTXT), c.expected)) << c.widths[0];
  }
}

// With one column no separator is counted, so the rule has exactly the six dashes of "121.25".
TEST(LineWidth, SingleColumnRuleIsExactlyTheColumnWidth) {
  EngineFixture f;
  f.Fill({{"Temp"}, {"20.5"}, {"121.25"}});
  f.engine.Options = {X::xoHeaderLine, X::xoShowHeader};
  EXPECT_TRUE(SameBytes(f.Export(T::xtTXT), "Temp  \r\n------\r\n20.5  \r\n121.25\r\n"));
}

TEST(Captions, OverridesReplaceTheGridsCaptionsLineByLine) {
  EngineFixture f;
  f.Fill(kNoTemp);
  // A single override replaces only the first caption; the second column keeps the grid's "Temp".
  f.engine.Captions = {"Nr"};
  f.engine.Options = {X::xoShowHeader};
  EXPECT_TRUE(SameBytes(f.Export(T::xtCSV), "Nr,Temp\r\n1,20.5\r\n2,21\r\n"));
}

TEST(Walk, ShowsProgressByGridRowAndClosesTheWindowAfterwards) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.Options = {X::xoShowHeader, X::xoShowProgress};
  EXPECT_TRUE(SameBytes(f.Export(T::xtCSV), "No,Temp\r\n1,20.5\r\n2,21\r\n"));
  // The maximum counts all three grid rows of kNoTemp, caption row included, and the positions
  // reported are the grid indexes 1 and 2 of the data rows.
  EXPECT_EQ(f.desk.exportProgressMaximum, 3);
  EXPECT_EQ(f.desk.exportProgressPositions, (std::vector<int>{1, 2}));
  EXPECT_FALSE(f.desk.exportProgressVisible);
}

TEST(Walk, AMissingValueIsWrittenAsNullMarker) {
  FakeDesk desk;
  ScopedTempDir folder;
  StringGrid grid;
  FillGrid(grid, kNoTemp);
  FaultyGridExport source(desk);
  source.Grid = &grid;
  // Every value of column 0 comes back missing; with no options there is no header, and TAB writes
  // the marker unpadded.
  source.nullColumn = 0;
  source.Options = {};
  source.SetExportType(T::xtTAB);
  ASSERT_FALSE(source.ExportToFile(folder / "null").Failed());
  EXPECT_TRUE(SameBytes(ReadBytes(folder / "null"), "** NULL **\t20.5\r\n** NULL **\t21\r\n"));
}

TEST(Walk, AGridWithoutColumnsWritesNothing) {
  EngineFixture f;
  f.Fill({});
  f.engine.SetExportType(T::xtTXT);
  // Export without a path is the view style, which would open the written document; an empty grid
  // must open nothing.
  const ExportResult result = f.engine.Export();  // view style
  EXPECT_EQ(result.status, ExportResult::Status::Empty);
  EXPECT_FALSE(f.desk.exportProgressVisible);
  EXPECT_TRUE(f.folder.Names().empty()) << "not even the reserved temporary name stays";
  EXPECT_TRUE(f.desk.openedDocuments.empty());
}

TEST(Walk, NoBoundGridIsAFailure) {
  EngineFixture f;
  f.engine.Grid = nullptr;
  const ExportResult result = f.engine.Export();
  EXPECT_TRUE(result.Failed());
  // The reason is checked word for word because Message builds the shown text from it.
  EXPECT_EQ(result.reason, "there is no data source");
}

TEST(Walk, AFailureMidwayKeepsTheEarlierDocumentAndLeavesNoTemporaryFile) {
  FakeDesk desk;
  ScopedTempDir folder;
  StringGrid grid;
  FillGrid(grid, kNoTemp);
  FaultyGridExport source(desk);
  source.Grid = &grid;
  // The source fails on its second row, after the first row has already streamed into the
  // temporary file; the progress window must still be closed on this path.
  source.failingRow = 2;
  source.Options.Include(X::xoShowProgress);
  WriteBytes(folder / "result.TXT", "the good document");
  source.SetExportType(T::xtTXT);
  const ExportResult result = source.ExportToFile(folder / "result.TXT");
  EXPECT_TRUE(result.Failed());
  // Message joins a fixed prefix, the target path and the reason, each part separated by ": ".
  EXPECT_EQ(result.Message(), "Export failed: " + (folder / "result.TXT") + ": the source failed");
  EXPECT_FALSE(desk.exportProgressVisible);
  EXPECT_EQ(ReadBytes(folder / "result.TXT"), "the good document");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"result.TXT"});
}

TEST(Walk, AnExistingFileIsReplaced) {
  EngineFixture f;
  f.Fill(kNoTemp);
  // The old document is longer than the new one, so a leftover tail would show if the file were
  // overwritten in place.
  WriteBytes(f.folder / "a.CSV", "an old document, longer than the new one");
  f.engine.SetExportType(T::xtCSV);
  EXPECT_FALSE(f.engine.ExportToFile(f.folder / "a.CSV").Failed());
  EXPECT_EQ(ReadBytes(f.folder / "a.CSV"), "No,Temp\r\n1,20.5\r\n2,21\r\n");
}

TEST(Walk, AFolderThatCannotBeWrittenIsAFailureWithTheSystemsReason) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.SetExportType(T::xtTXT);
  const ExportResult result = f.engine.ExportToFile(f.folder / "missing/sub/out.TXT");
  EXPECT_TRUE(result.Failed());
  // Missing folders are not created; the reason is the one the system gives, which
  // MissingFolderReason supplies for the platform.
  EXPECT_EQ(result.reason, MissingFolderReason());
}

TEST(Walk, AFormatWithoutItsWriterFailsInsteadOfWritingNothingSilently) {
  for (const ExportFormat& format : ExportFormats()) {
    // Only formats in the table without a writer factory are tried; each must fail and leave the
    // folder empty.
    if (format.makeWriter) continue;
    EngineFixture f;
    f.Fill(kNoTemp);
    f.engine.SetExportType(format.type);
    EXPECT_TRUE(f.engine.ExportToFile(f.folder / "x").Failed()) << format.itemText;
    EXPECT_TRUE(f.folder.Names().empty());
  }
}

}  // namespace
}  // namespace zemat::testing
