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
      // Row numbers add a vector and an empty first caption value; the date line never reaches
      // the file; every text value is quoted.
      {"export/dif_row_numbers_hostile.dif",
       [](GridBench& t) {
         t.Fill(export_test::kHostileCells);
         t.Set(X::xoRowNumbers, true);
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
