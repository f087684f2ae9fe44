// The HTML page as the engine writes it: layout, cells, links, row colours, colour templates and
// the file name.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/html_colors.h"
#include "unit/export/html_xls_test_kit.h"

namespace zemat {
namespace {

using testkit::BoundEngine;
using H = TZorExportHTMLOptions;
using X = TZorExportOptions;

// The cells need escaping (& and <), include a comma decimal and an empty note, and end with a
// link whose query holds & and quotes.
const testing::GridRows kSmallGrid = {
    {"No", "Temp \xB0" "C", "Note"},
    {"1", "20.5", "R&D <lab>"},
    {"2", "20,5", ""},
    {"3", "-3", "http://x.example/?a=1&b=\"2\""},
};

// Like the spreadsheet helper: the status is checked with EXPECT and the file's bytes are returned
// either way.
std::string ExportPage(BoundEngine& bound, const testing::ScopedTempDir& folder) {
  bound.engine.SetExportType(TZorExportType::xtHTML);
  const ExportResult result = bound.engine.ExportToFile(folder / "page.html");
  EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
  return testing::ReadBytes(folder / "page.html");
}

// Splits on CR LF. Text after the last CR LF is not returned but fails the check below; empty
// input gives no lines and passes.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
  return lines;
}

// The lines of the first data row's cells (after its "<TR" line).
std::vector<std::string> FirstDataCells(const std::string& bytes) {
  const auto lines = Lines(bytes);
  std::vector<std::string> cells;
  // Counts row openings. The first is the caption row, which stays open even with captions off, so
  // the cells seen while the count is 2 belong to the first data row, and the third opening ends
  // the scan.
  int rows = 0;
  for (const auto& line : lines) {
    // Matching depends on the writer's indentation: three spaces before TR and four before TD.
    if (line.starts_with("   <TR")) ++rows;
    else if (rows == 2 && line.starts_with("    <TD")) cells.push_back(line);
    else if (rows > 2) break;
  }
  return cells;
}

TEST(HtmlExport, ProgramSettingsGolden) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  EXPECT_TRUE(testing::MatchesGolden(ExportPage(bound, folder), "export/html_program_settings.html"));
}

// No captions (the header row stays open and empty), row numbers, no grid lines or row colours, a
// title, width overrides and the dark template. The golden page was made when the engine still
// took header and footer lines from its callers; the page is the same without those lines.
TEST(HtmlExport, NoCaptionsWithRowNumbersGolden) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  auto& engine = bound.engine;
  engine.Options.Exclude(X::xoShowHeader);
  engine.Options.Exclude(X::xoHeaderLine);
  engine.Options.Exclude(X::xoShowExportDate);
  engine.Options.Include(X::xoRowNumbers);
  engine.HTML.Options.Exclude(H::hoShowGridLines);
  engine.HTML.Options.Exclude(H::hoOddRowColoring);
  engine.HTML.Template = TZorHTMLColorTemplate::ctDark;
  engine.HTML.Title = "Boiler & <draft>";
  // The widths are a percentage, a bare number and a value holding a quote, so the golden pins how
  // each one lands in its WIDTH attribute.
  engine.ColumnWidths = {"30%", "12", "x\"y"};
  const std::string golden = testing::ReadBytes(testing::TestDataPath("export/html_no_captions_row_numbers.html"));
  ASSERT_FALSE(golden.empty());
  // WithoutLines takes the three lines the callers once supplied out of the golden; everything
  // else must match byte for byte.
  EXPECT_TRUE(testing::SameBytes(ExportPage(bound, folder),
                                 testing::WithoutLines(golden, {"Plant \"7\" &amp; co", "&lt;b&gt;", "Checked: M\xFCller"})));
}

// Custom colours and faces, captions without bold, row numbers, alignments, no title element.
TEST(HtmlExport, CustomColoursPlainCaptionsGolden) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  auto& engine = bound.engine;
  engine.Options.Include(X::xoRowNumbers);
  engine.Options.Exclude(X::xoFooterLine);
  // This format holds < and >, so every row number carries markup characters.
  engine.SetRowNumberFormat("<%d>");
  engine.alignments = {CellAlignment::Right, CellAlignment::Centre, CellAlignment::Left};
  engine.HTML.Options.Exclude(H::hoBoldHeaders);
  engine.HTML.Options.Exclude(H::hoDisplayTitle);
  engine.HTML.Template = TZorHTMLColorTemplate::ctCustom;
  auto& c = engine.HTML.CustomColors;
  // Each role gets a distinct value, so the golden shows which colour lands in which place on the
  // page.
  c.ActiveLink = 0x000010;
  c.Background = 0x000011;
  c.DefaultLink = 0x000012;
  c.DefaultText = 0x000013;
  c.VisitedLink = 0x000014;
  c.HeaderBackground = 0x000015;
  c.HeadersFontColor = 0x000016;
  c.TableBackground = 0x000017;
  c.TableOddBackground = 0x000018;
  // This value is wider than 24 bits; HtmlColorText writes such values with all their digits, as
  // the colour test below shows.
  c.TableFontColor = 0x80000008;
  // A face holding a comma and quotes shows how the face list is written into the FONT attribute.
  c.DefaultFontFace = "Verdana,\"Sans\"";
  c.TableFontFace = "Courier";
  EXPECT_TRUE(testing::MatchesGolden(ExportPage(bound, folder), "export/html_custom_plain_captions.html"));
}

TEST(HtmlExport, CellContent) {
  // A link is made only from a value that starts with a lower-case http:, https:, mailto:, ftp:,
  // news: or nntp: scheme. Inside HREF the characters &, " and < are escaped, the visible text
  // keeps its quotes, and an empty value becomes &nbsp;.
  const struct {
    const char* name;
    std::string value;
    bool autoLink;
    const char* widthOverride;  // with xoTruncate; nullptr: none
    std::string cell;
  } cases[] = {
      {"markup characters", "a<b & c>d", true, nullptr, "    <TD><small>a&lt;b &amp; c&gt;d</small></TD>"},
      {"quotes between tags", "say \"hi\"", true, nullptr, "    <TD><small>say \"hi\"</small></TD>"},
      {"empty", "", true, nullptr, "    <TD><small>&nbsp;</small></TD>"},
      {"degree sign", "20 \xB0" "C", true, nullptr, "    <TD><small>20 \xB0" "C</small></TD>"},
      {"mail address", "mailto:a@b.example", true, nullptr,
       "    <TD><small><A HREF=\"mailto:a@b.example\">mailto:a@b.example</A></small></TD>"},
      {"address with markup", "https://x.example/?a=1&b=\"2\"<", true, nullptr,
       "    <TD><small><A HREF=\"https://x.example/?a=1&amp;b=&quot;2&quot;&lt;\">"
       "https://x.example/?a=1&amp;b=\"2\"&lt;</A></small></TD>"},
      {"ftp", "ftp:f", true, nullptr, "    <TD><small><A HREF=\"ftp:f\">ftp:f</A></small></TD>"},
      {"news", "news:n", true, nullptr, "    <TD><small><A HREF=\"news:n\">news:n</A></small></TD>"},
      {"nntp", "nntp:n", true, nullptr, "    <TD><small><A HREF=\"nntp:n\">nntp:n</A></small></TD>"},
      {"scheme inside the text", "see http://x.example", true, nullptr,
       "    <TD><small>see http://x.example</small></TD>"},
      {"scheme in capitals", "HTTP://x.example", true, nullptr, "    <TD><small>HTTP://x.example</small></TD>"},
      {"links off", "http://x.example", false, nullptr, "    <TD><small>http://x.example</small></TD>"},
      // The address is the cut cell text, the visible text the whole value.
      {"cut link", "http://x.example", true, "10",
       "    <TD WIDTH=\"10\"><small><A HREF=\"http://...\">http://x.example</A></small></TD>"},
      {"cut text", "Abcdefghijk", true, "6", "    <TD WIDTH=\"6\"><small>Abc...</small></TD>"},
  };
  // Each case gets its own folder and an engine with a single column, so FirstDataCells returns
  // exactly one cell line.
  for (const auto& c : cases) {
    testing::ScopedTempDir folder;
    BoundEngine bound({{"Caption"}, {c.value}});
    bound.engine.HTML.Options.Set(H::hoAutoLink, c.autoLink);
    if (c.widthOverride) {
      bound.engine.Options.Include(X::xoTruncate);
      bound.engine.ColumnWidths = {c.widthOverride};
    }
    EXPECT_EQ(FirstDataCells(ExportPage(bound, folder)), std::vector<std::string>{c.cell}) << c.name;
  }
}

TEST(HtmlExport, OddRowColourFollowsTheGridRowNotTheExportedCount) {
  testing::ScopedTempDir folder;
  BoundEngine bound({{"n"}, {"1"}, {"2"}, {"3"}, {"4"}});
  // Rows 1, 3 and 4 are exported. The colour follows the grid row, so odd rows 1 and 3 get a
  // colour and even row 4 gets none; counting the exported rows (1, 2, 3) would instead colour
  // grid rows 1 and 4.
  bound.engine.Options.Include(X::xoSelectedRowsOnly);
  bound.engine.selectedRows = {1, 3, 4};
  std::vector<std::string> rowLines;
  for (const auto& line : Lines(ExportPage(bound, folder)))
    if (line.starts_with("   <TR")) rowLines.push_back(line);
  // The first line is the caption row with its own colour.
  EXPECT_EQ(rowLines, (std::vector<std::string>{"   <TR BGCOLOR=\"#336699\">", "   <TR BGCOLOR=\"#FFFFFF\">",
                                                "   <TR BGCOLOR=\"#FFFFFF\">", "   <TR>"}));
}

TEST(HtmlExport, TemplatesColourEachPartOfThePage) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  bound.engine.HTML.Template = TZorHTMLColorTemplate::ctMSMoney;
  const auto lines = Lines(ExportPage(bound, folder));
  // Each line must match as a whole, so indentation and the order of attributes count.
  auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has(" <BODY BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#AABBAA\" TEXT=\"#000000\">"));
  EXPECT_TRUE(has("  <FONT COLOR=\"#000080\" FACE=\"Arial,Helvetica\">"));
  EXPECT_TRUE(has("  <TABLE WIDTH=\"100%\" CELLPADDING=\"4\" CELLSPACING=\"0\" BORDER=\"1\" BGCOLOR=\"#DEE7DE\">"));
  EXPECT_TRUE(has("   <TR BGCOLOR=\"#CEC6B5\">"));
  EXPECT_TRUE(has("   <TR BGCOLOR=\"#FFFBF0\">"));
  EXPECT_TRUE(has("    <TD><B><FONT COLOR=\"#000000\"><small>No</small></FONT></B></TD>"));
}

TEST(HtmlColors, WritesAtLeastSixUpperCaseDigitsAsTheValueStands) {
  // Values that fit in six digits are padded with zeros to six; 0x80000008 keeps all eight digits;
  // letters print in upper case.
  EXPECT_EQ(HtmlColorText(0x336699), "#336699");
  EXPECT_EQ(HtmlColorText(0x0000FF), "#0000FF");
  EXPECT_EQ(HtmlColorText(0), "#000000");
  EXPECT_EQ(HtmlColorText(0xabcdef), "#ABCDEF");
  EXPECT_EQ(HtmlColorText(0x80000008), "#80000008");
  TZorHTMLOptions options;
  // CustomColors is left at its defaults.
  options.Template = TZorHTMLColorTemplate::ctCustom;
  // The program's custom colours print exactly as the standard template.
  TZorHTMLOptions standard;
  // Role values 0 to 9 are compared through a cast, one role per pass.
  for (int role = 0; role < 10; ++role)
    EXPECT_EQ(HtmlColorText(options, static_cast<HtmlColorRole>(role)),
              HtmlColorText(standard, static_cast<HtmlColorRole>(role)))
        << role;
}

TEST(HtmlExport, ExtensionFollowsTheOption) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  auto& engine = bound.engine;
  engine.SetExportType(TZorExportType::xtHTML);
  // DefaultExtension is upper case; the filter pairs a lower-case label pattern with an upper-case
  // pattern.
  EXPECT_EQ(engine.DefaultExtension(), "HTML");
  EXPECT_EQ(engine.FileFilter(), "HTML Documents (*.html)|*.HTML");
  // Choosing exHTM changes the extension to HTM without setting the export type again.
  engine.HTML.Extension = TZorHTMLExtension::exHTM;
  EXPECT_EQ(engine.DefaultExtension(), "HTM");

  engine.ExportStyle = TZorExportStyle::xsFile;
  engine.FileName = folder / "page.txt";
  // Export in file style writes to FileName, with its extension replaced by the one chosen.
  const ExportResult result = engine.Export();
  EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
  EXPECT_TRUE(std::filesystem::exists(folder / "page.HTM"));
  EXPECT_FALSE(std::filesystem::exists(folder / "page.txt"));
}

TEST(HtmlExport, AFileThatCannotBeWrittenLeavesNothingBehind) {
  testing::ScopedTempDir folder;
  BoundEngine bound(kSmallGrid);
  // A directory at the target path makes the write fail.
  std::filesystem::create_directory(folder / "page.html");  // a folder where the file should go
  bound.engine.SetExportType(TZorExportType::xtHTML);
  const ExportResult result = bound.engine.ExportToFile(folder / "page.html");
  EXPECT_TRUE(result.Failed());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "page.html"));
  // Only one entry, the directory itself, remains, so the failed write left no temporary or
  // partial file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace zemat
