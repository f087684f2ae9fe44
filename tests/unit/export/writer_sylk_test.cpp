/*
 * Checks the SYLK writer through GridBench: whole files against golden files, one file spelled out
 * in full for a left-out column, and the quoting of text values by SylkTextValue.
 */
#include <gtest/gtest.h>

#include <functional>

#include "export/interchange_text.h"
#include "rtf_dif_slk_fixture.h"

namespace zemat {
namespace {

using export_test::GridBench;
using testing::MatchesGolden;
using X = TZorExportOptions;

TEST(SylkExport, ProgramSettingsGiveTheGoldenFile) {
  GridBench t;
  t.Fill(export_test::kMeasurements);
  EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtSYLK, "program.slk"), "export/slk_program_settings.slk"));
}

TEST(SylkExport, VariantsGiveTheirGoldenFiles) {
  const struct {
    const char* golden;
    std::function<void(GridBench&)> setUp;
  } cases[] = {
      // Row numbers in X1 (none for the caption row), the cells from X2; the date line left out.
      {"export/slk_row_numbers_hostile.slk",
       [](GridBench& t) {
         t.Fill(export_test::kHostileCells);
         t.Set(X::xoRowNumbers, true);
       }},
      // Without captions the first data row is Y1.
      {"export/slk_no_captions.slk", [](GridBench& t) {
         t.Fill(export_test::kMeasurements);
         t.Set(X::xoShowHeader, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    GridBench t;
    c.setUp(t);
    EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtSYLK, "variant.slk"), c.golden));
  }
}

TEST(SylkExport, LeftOutColumnLeavesAGapInX) {
  GridBench t;
  t.Fill({{"A", "B", "C"}, {"a", "b", "c"}});
  // Leaving out column 1 (B) keeps C at X4, so X stays tied to the grid column and X3 stays empty.
  t.engine.leftOut = {1};
  t.Set(X::xoRowNumbers, true);
  // The caption row gets no row-number cell in X1, while the data row has "1" there. The file
  // opens with the ID record and closes with E, every line ending in CR LF.
  EXPECT_EQ(t.Export(TZorExportType::xtSYLK, "gap.slk"),
            "ID;PTZORSTRINGGRIDEXPORT\r\n"
            "C;X2;Y1;K\"A\"\r\n"
            "C;X4;Y1;K\"C\"\r\n"
            "C;X1;Y2;K\"1\"\r\n"
            "C;X2;Y2;K\"a\"\r\n"
            "C;X4;Y2;K\"c\"\r\n"
            "E\r\n");
}

TEST(SylkTextValue, DoublesSemicolonsAndKeepsQuotesSingle) {
  // Each value is wrapped in double quotes, semicolons are doubled, inner quotes stay single and
  // CR LF is dropped; an empty text gives a bare pair of quotes.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "\"\""},
      {"a,b", "\"a,b\""},
      {"semi;colon", "\"semi;;colon\""},
      {";;", "\";;;;\""},
      {"one\"q", "\"one\"q\""},
      {"20\xb0" "C", "\"20\xb0" "C\""},
      {"line\r\nbreak", "\"linebreak\""},
  };
  for (const auto& c : cases) EXPECT_EQ(SylkTextValue(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace zemat
