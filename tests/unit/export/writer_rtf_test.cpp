/*
 * Checks the RTF writer end to end and its helper functions one by one. GridBench holds a grid and
 * an engine with a temporary folder. Fill loads the rows, Set switches an export option, and
 * Export(type, name) runs the export and returns the written bytes, so most tests compare those
 * bytes with a golden file or search them for a fragment. The same bench drives the Word, DIF and
 * SYLK writers in the failure test. The rest call the free functions directly: cell edges, text
 * escaping, font table entries, family and charset words, font style and the colour table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "export/rtf_fonts.h"
#include "export/rtf_text.h"
#include "export/writer_rtf.h"
#include "rtf_dif_slk_fixture.h"

namespace zemat {
namespace {

using export_test::GridBench;
using testing::MatchesGolden;
using X = TZorExportOptions;
using RO = TZorExportRTFOptions;

TEST(RtfExport, ProgramSettingsGiveTheGoldenDocument) {
  GridBench t;
  t.Fill(export_test::kMeasurements);
  EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtRTF, "program.rtf"), "export/rtf_program_settings.rtf"));
}

TEST(RtfExport, WordDocumentIsTheRtfDocumentUnderAnotherName) {
  GridBench t;
  t.Fill(export_test::kMeasurements);
  const std::string rtf = t.Export(TZorExportType::xtRTF, "same.rtf");
  EXPECT_EQ(t.engine.DefaultExtension(), "RTF");
  // Exporting as Word gives identical bytes; only DefaultExtension changes, following the type of
  // the last export.
  EXPECT_EQ(t.Export(TZorExportType::xtWord, "same.doc"), rtf);
  EXPECT_EQ(t.engine.DefaultExtension(), "DOC");
}

TEST(RtfExport, VariantsGiveTheirGoldenDocuments) {
  const struct {
    const char* golden;
    std::function<void(GridBench&)> setUp;
  } cases[] = {
      // No caption row, no borders, no odd-row shading, no date: the data rows follow the style
      // block and the document ends right after the table end.
      {"export/rtf_no_captions_no_grid_lines.rtf",
       [](GridBench& t) {
         t.Fill(export_test::kMeasurements);
         t.Set(X::xoShowHeader, false);
         t.Set(X::xoShowExportDate, false);
         // Empties the whole RTF option set, which turns off grid lines and odd-row shading
         // together.
         t.engine.DOC_RTF.Options = {};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    GridBench t;
    c.setUp(t);
    EXPECT_TRUE(MatchesGolden(t.Export(TZorExportType::xtRTF, "variant.rtf"), c.golden));
  }
}

// Row numbers on a 120 dpi screen (x(1) = 1167), and cells with braces, backslashes, quotes and
// bytes above 127, all of them escaped. The golden document was made when the engine still took
// header and footer paragraphs from its callers; the document is the same without them.
TEST(RtfExport, RowNumbersOnAFinerScreenWithHostileCells) {
  GridBench t;
  t.Fill(export_test::kHostileCells);
  t.Set(X::xoRowNumbers, true);
  t.engine.DOC_RTF.PixelsPerInch = 120;
  const std::string golden = testing::ReadBytes(testing::TestDataPath("export/rtf_row_numbers_120dpi_hostile.rtf"));
  ASSERT_FALSE(golden.empty());
  // Each removed part is one plain paragraph: this prefix, the text, then CR LF.
  const std::string paragraph = "\\par \\pard\\plain\\f0\\fs16\\cf0 ";
  EXPECT_TRUE(testing::SameBytes(
      t.Export(TZorExportType::xtRTF, "numbered.rtf"),
      testing::WithoutParts(golden, {paragraph + "Plant \\{A\\}\r\n", paragraph + "Boiler 2\r\n",
                                     paragraph + "Checked: 20\\'b0C\r\n"})));
}

TEST(RtfExport, CellsCarryTheColumnAlignmentOnlyWhenAlignmentsAreUsed) {
  GridBench t;
  t.Fill({{"A", "B", "C", "D"}, {"a", "b", "c", "d"}});
  // Left, right and centre put \ql, \qr and \qc before the cell text; None adds no control word.
  t.engine.alignments = {CellAlignment::Left, CellAlignment::Right, CellAlignment::Centre, CellAlignment::None};
  EXPECT_NE(t.Export(TZorExportType::xtRTF, "aligned.rtf").find("\\cgrid0 \\ql a\\cell \\qr b\\cell \\qc c\\cell d\\cell }"),
            std::string::npos);
  // With the option off no cell carries an alignment word.
  t.Set(X::xoUseAlignments, false);
  EXPECT_NE(t.Export(TZorExportType::xtRTF, "plain.rtf").find("\\cgrid0 a\\cell b\\cell c\\cell d\\cell }"),
            std::string::npos);
}

// The writers save through the engine's atomic write: a document that cannot be written is a
// failure with the system's reason, and no partial file is left.
TEST(DocumentWriters, UnwritableTargetFailsForEveryFormatWithoutLeavingAFile) {
  for (const auto type : {TZorExportType::xtRTF, TZorExportType::xtWord, TZorExportType::xtDIF,
                          TZorExportType::xtSYLK}) {
    GridBench t;
    t.Fill(export_test::kMeasurements);
    t.engine.SetExportType(type);
    // The missing folder makes the save fail, and the path is not created.
    const std::string target = t.folder / "no such folder/out";
    const ExportResult result = t.engine.ExportToFile(target);
    // The type's number in the message tells which format failed.
    EXPECT_EQ(result.status, ExportResult::Status::Failed) << static_cast<int>(type);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

TEST(RtfCellEdge, FollowsTheScreenResolutionAndRoundsHalvesToEven) {
  // The expected values fit k × cellWidth × 100 / pixelsPerInch. For example, 2 × 1400 × 100 / 96
  // = 2916.67 gives 2917, 5 × 1400 × 100 / 96 = 7291.67 gives 7292, and at 120 dpi 1400 × 100 /
  // 120 = 1166.67 gives 1167.
  const struct {
    int k, cellWidth, pixelsPerInch;
    long long expected;
  } cases[] = {
      {1, 1400, 96, 1458}, {2, 1400, 96, 2917}, {3, 1400, 96, 4375}, {4, 1400, 96, 5833}, {5, 1400, 96, 7292},
      {1, 1400, 120, 1167},  // 1166.67
      {1, 12, 96, 12},       // 12.5: down to the even neighbour
      {1, 36, 96, 38},       // 37.5: up to the even neighbour
      {1, 1400, 0, 1458},    // no resolution known: 96
  };
  for (const auto& c : cases)
    EXPECT_EQ(RtfCellEdge(c.k, c.cellWidth, c.pixelsPerInch), c.expected)
        << "k=" << c.k << " width=" << c.cellWidth << " dpi=" << c.pixelsPerInch;
}

TEST(RtfText, EscapesWhatReadersWouldTakeAsMarkup) {
  // Braces and backslashes get a backslash, and bytes above 127 become \' followed by two
  // lower-case hex digits. CR and LF are dropped, while < and & pass through unchanged.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a<b & {c}\\d", "a<b & \\{c\\}\\\\d"},
      {"20\xb0" "C", "20\\'b0C"},
      {"\x80\xff", "\\'80\\'ff"},
      {"line 1\r\nline 2\n", "line 1line 2"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    // AppendRtfText appends to out, which starts empty, so the result is the escaped text alone.
    AppendRtfText(out, c.text);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(RtfFonts, EntriesTakeFamilyAndCharacterSetFromTheFontName) {
  // The family comes from the name regardless of case (arial gets fswiss like MS Sans Serif). An
  // unknown name falls back to froman, Symbol gets character set 2, and the index 1 gives \f1.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"MS Sans Serif", "{\\f1\\fswiss\\fcharset0 MS Sans Serif;}"},
      {"arial", "{\\f1\\fswiss\\fcharset0 arial;}"},
      {"Times New Roman", "{\\f1\\froman\\fcharset0 Times New Roman;}"},
      {"Courier New", "{\\f1\\fmodern\\fcharset0 Courier New;}"},
      {"Symbol", "{\\f1\\froman\\fcharset2 Symbol;}"},
      {"Some Font", "{\\f1\\froman\\fcharset0 Some Font;}"},
  };
  for (const auto& c : cases) {
    TZorFont font;
    font.Name = c.name;
    EXPECT_EQ(RtfFontEntry(1, font), c.expected);
  }
}

TEST(RtfFonts, FamilyAndCharsetWordsFollowThePlatformValues) {
  // Only the high four bits pick the family (0x12 and 0x31 carry low bits that are ignored), and
  // 0x60 and 0xF0 fall back to froman.
  const std::pair<int, const char*> families[] = {{0x00, "fdontcare"}, {0x12, "froman"},     {0x22, "fswiss"},
                                                  {0x31, "fmodern"},   {0x40, "fscript"},    {0x50, "fdecorative"},
                                                  {0x60, "froman"},    {0xF0, "froman"}};
  for (const auto& [value, word] : families) EXPECT_EQ(RtfFamilyWord(value), word) << value;
  // The values 0, 2, 128 and 255 are written as they stand, while 161 and 1 both give fcharset1.
  const std::pair<int, const char*> charsets[] = {{0, "fcharset0"},     {2, "fcharset2"},   {128, "fcharset128"},
                                                  {255, "fcharset255"}, {161, "fcharset1"}, {1, "fcharset1"}};
  for (const auto& [value, word] : charsets) EXPECT_EQ(RtfCharsetWord(value), word) << value;
}

TEST(RtfFonts, StyleListsSizeThenBoldItalicUnderlineStrikeOut) {
  TZorFont font;
  // The default size is written in half points as \fs16, and size 10 gives \fs20; the flags follow
  // in a fixed order.
  EXPECT_EQ(RtfFontStyle(font), "\\fs16");
  font.Bold = true;
  EXPECT_EQ(RtfFontStyle(font), "\\fs16\\b");
  font.Size = 10, font.Italic = font.Underline = font.StrikeOut = true;
  EXPECT_EQ(RtfFontStyle(font), "\\fs20\\b\\i\\ul\\strike");
}

TEST(RtfColorTable, HoldsTheTemplateRolesWithCaptionBackgroundThird) {
  using T = TZorRTFColorTemplate;
  const struct {
    T colorTemplate;
    const char* expected;
  } cases[] = {
      {T::rtStandard,
       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue0;\\red0\\green0\\blue128;"
       "\\red255\\green255\\blue255;\\red128\\green255\\blue0;}"},
      {T::rtClassic,
       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
       "\\red0\\green0\\blue255;\\red128\\green128\\blue255;}"},
      {T::rtColorful,
       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
       "\\red255\\green255\\blue255;\\red128\\green255\\blue0;}"},
      {T::rtGray,
       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue0;\\red128\\green128\\blue128;"
       "\\red255\\green255\\blue255;\\red128\\green255\\blue128;}"},
      // The custom colours are stored as 0x00BBGGRR: FFFFCF is red 207, green 255, blue 255.
      {T::rtCustom,
       "{\\colortbl\\red0\\green0\\blue0;\\red1\\green2\\blue3;\\red0\\green0\\blue0;\\red153\\green102\\blue51;"
       "\\red207\\green255\\blue255;\\red255\\green255\\blue255;}"},
  };
  for (const auto& c : cases) {
    TZorRTFOptions options;
    options.Template = c.colorTemplate;
    // HeaderFont.Color is set in every case, but only the custom template uses it, as the second
    // entry: red 1, green 2, blue 3.
    options.CustomSettings.HeaderFont.Color = 0x030201;
    EXPECT_EQ(RtfColorTable(options), c.expected) << static_cast<int>(c.colorTemplate);
  }
}

}  // namespace
}  // namespace zemat
