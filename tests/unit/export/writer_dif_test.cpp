#include <gtest/gtest.h>

#include <functional>

#include "export/interchange_text.h"
#include "rtf_dif_slk_fixture.h"

namespace zemat {
namespace {

using export_test::GridBench;
using testing::MatchesGolden;
using X = TZorExportOptions;

TEST(DifExport, ProgramSettingsGiveTheGoldenFile) {
  GridBench t;
  t.Fill(export_test::kMeasurements);
  EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtDIF, "program.dif"), "export/dif_program_settings.dif"));
}

TEST(DifExport, VariantsGiveTheirGoldenFiles) {
  const struct {
    const char* golden;
    std::function<void(GridBench&)> setUp;
  } cases[] = {
      // Row numbers add a vector and an empty first caption value; header and footer texts and
      // the date line never reach the file; every text value is quoted.
      {"export/dif_row_numbers_hostile.dif",
       [](GridBench& t) {
         t.Fill(export_test::kHostileCells);
         t.Set(X::xoRowNumbers, true);
         t.engine.OnGetHeader = [](TZorCustomExport&, uint32_t, std::string& h) { h = "Plant A"; };
         t.engine.OnGetFooter = [](TZorCustomExport&, uint32_t, std::string& f) { f = "Checked"; };
       }},
      // Without captions there is no caption tuple; the counts in the head stay those of the grid.
      {"export/dif_no_captions.dif", [](GridBench& t) {
         t.Fill(export_test::kMeasurements);
         t.Set(X::xoShowHeader, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    GridBench t;
    c.setUp(t);
    EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtDIF, "variant.dif"), c.golden));
  }
}

// The engine's WriteRow in the formats whose rows take several lines: the row's own lines
// joined by CR LF, without DIF's tuple start.
TEST(InterchangeWriteRow, GivesTheRowsLinesJoinedByCrLf) {
  const struct {
    TZorExportType type;
    const char* expected;
  } cases[] = {
      {TZorExportType::xtDIF, "1,0\r\n\"1\"\r\n1,0\r\n\"a\"\r\n1,0\r\n\"b\""},
      {TZorExportType::xtSYLK, "C;X1;Y2;K\"1\"\r\nC;X2;Y2;K\"a\"\r\nC;X3;Y2;K\"b\""},
  };
  for (const auto& c : cases) {
    GridBench t;
    t.Fill({{"A", "B"}, {"a", "b"}});
    t.Set(X::xoRowNumbers, true);
    std::string text;
    t.engine.OnExport = [&text](TZorCustomExport& e, uint32_t, uint32_t, TZorValues& values, bool) {
      text = e.WriteRow(values, false, true);
    };
    t.Export(c.type, "row");
    EXPECT_EQ(text, c.expected) << static_cast<int>(c.type);
  }
}

TEST(DifTextValue, IsAlwaysQuotedAndKeepsInnerQuotesSingle) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"20.5", "\"20.5\""},        {"a,b", "\"a,b\""},      {"a b", "\"a b\""},
      {"one\"q", "\"one\"q\""},    {"\"", "\"\"\""},      {"", "\"\""},
      {"semi;colon", "\"semi;colon\""}, {"line\r\nbreak", "\"linebreak\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DifTextValue(c.text), c.expected) << c.text;
}

TEST(InterchangeTitle, IsTheEngineClassNameInUpperCase) {
  testing::FakeDesk desk;
  TZorStringGridExport grid(desk);
  EXPECT_EQ(InterchangeTitle(grid), "TZORSTRINGGRIDEXPORT");
  struct Renamed : TZorStringGridExport {
    using TZorStringGridExport::TZorStringGridExport;
    std::string ClassName() const override { return "TMyExport_2"; }
  } renamed(desk);
  EXPECT_EQ(InterchangeTitle(renamed), "TMYEXPORT_2");
}

}  // namespace
}  // namespace zemat
