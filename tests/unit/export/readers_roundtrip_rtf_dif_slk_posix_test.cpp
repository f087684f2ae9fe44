// The documents read back by the programs technicians open them with: every cell of a grid of
// hostile texts must come back as it stood. A test is skipped when its reader is not installed.
// LibreOffice converts all files of one test in one start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "unit/export/reader_programs.h"
#include "unit/export/rtf_dif_slk_fixture.h"

namespace zemat {
namespace {

using export_test::GridBench;
using export_test::GridRows;
using testing::Cp1252ToUtf8;
using testing::Latin1ToUtf8;
using testing::LibreOfficeConversion;
using testing::OnPath;
using testing::ParseCsv;
using testing::ReaderSucceeds;
using testing::ShellQuoted;
namespace fs = std::filesystem;

GridRows InUtf8(const GridRows& rows, std::string (*decode)(std::string_view) = &Cp1252ToUtf8) {
  GridRows out = rows;
  for (auto& row : out)
    for (auto& cell : row) cell = decode(cell);
  return out;
}

// unrtf's text output is Latin-1: of a character beyond it, such as the euro sign U+20AC, only
// the low byte of the code point is written (0xAC). Everything else is the text as it stands.
std::string AsUnrtfWritesIt(std::string_view cp1252) {
  std::string utf8 = Cp1252ToUtf8(cp1252);
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xE0) {  // three bytes: a code point above U+07FF, of which unrtf keeps the low byte
      const char32_t cp = ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      out += static_cast<char>(cp & 0xFF);
      i += 2;
    } else if (lead >= 0xC0) {
      out += static_cast<char>(((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return Latin1ToUtf8(out);
}

std::vector<std::string> Lines(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ReadersRoundTrip : public ::testing::Test {
 protected:
  // One export of each document for all readers.
  static void SetUpTestSuite() {
    bench_ = std::make_unique<GridBench>();
    bench_->Fill(export_test::kHostileCells);
    bench_->Export(TZorExportType::xtDIF, "sheet_dif.dif");
    bench_->Export(TZorExportType::xtSYLK, "sheet_slk.slk");
    bench_->Export(TZorExportType::xtRTF, "text_rtf.rtf");
    bench_->Export(TZorExportType::xtWord, "text_doc.doc");
  }
  static void TearDownTestSuite() { bench_.reset(); }

  static fs::path Folder() { return bench_->folder.path(); }
  static std::string Read(const fs::path& path) { return testing::ReadBytes(path.string()); }
  static std::string LibreOffice(const std::string& filter, const fs::path& out) {
    return LibreOfficeConversion(Folder().string(), filter, out.string());
  }
  static std::string Quoted(const fs::path& path) { return ShellQuoted(path.string()); }
  static std::string Log(const std::string& name) { return (Folder() / name).string(); }

  // The cells as a word processor lists them: one line per cell, row after row, from the
  // first caption on.
  static void ExpectCellLines(const std::vector<std::string>& lines, const GridRows& expected,
                              const std::string& what) {
    std::vector<std::string> cells;
    for (const auto& row : expected) cells.insert(cells.end(), row.begin(), row.end());
    size_t first = 0;
    while (first < lines.size() && lines[first] != cells.front()) ++first;
    ASSERT_LT(first, lines.size()) << what << ": the first caption is not there";
    for (size_t i = 0; i < cells.size(); ++i) {
      ASSERT_LT(first + i, lines.size()) << what << ": the document ends before cell " << i;
      EXPECT_EQ(lines[first + i], cells[i]) << what << ": cell " << i;
    }
  }

  static std::unique_ptr<GridBench> bench_;
};

std::unique_ptr<GridBench> ReadersRoundTrip::bench_;

TEST_F(ReadersRoundTrip, LibreOfficeCalcReadsEveryDifAndSylkCell) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const fs::path out = Folder() / "calc";
  // SYLK is read in the locale's encoding: Windows-1252 on a Western Windows, Latin-1 in the C
  // locale here, so the euro sign of the SYLK file comes back as a control code. DIF is read as
  // Windows-1252 everywhere.
  ASSERT_TRUE(ReaderSucceeds(LibreOffice("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true", out) + " " +
                                 Quoted(Folder() / "sheet_dif.dif") + " " + Quoted(Folder() / "sheet_slk.slk"),
                             Log("calc.log")));
  EXPECT_EQ(ParseCsv(Read(out / "sheet_dif.csv")), InUtf8(export_test::kHostileCells)) << "DIF";
  EXPECT_EQ(ParseCsv(Read(out / "sheet_slk.csv")), InUtf8(export_test::kHostileCells, &Latin1ToUtf8)) << "SYLK";
}

TEST_F(ReadersRoundTrip, LibreOfficeWriterReadsEveryRtfAndDocCell) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const fs::path out = Folder() / "writer";
  ASSERT_TRUE(ReaderSucceeds(LibreOffice("txt:Text (encoded):UTF8", out) + " " + Quoted(Folder() / "text_rtf.rtf") +
                                 " " + Quoted(Folder() / "text_doc.doc"),
                             Log("writer.log")));
  const GridRows expected = InUtf8(export_test::kHostileCells);
  ExpectCellLines(Lines(Read(out / "text_rtf.txt")), expected, "RTF");
  ExpectCellLines(Lines(Read(out / "text_doc.txt")), expected, "word-processor document");
}

TEST_F(ReadersRoundTrip, GnumericReadsEveryDifAndSylkCell) {
  if (!OnPath("ssconvert")) GTEST_SKIP() << "Gnumeric is not installed";
  // Gnumeric reads both formats as Latin-1 whatever the locale or --import-encoding say: the
  // characters Windows-1252 keeps in 0x80-0x9F (the euro sign) come back as control codes.
  const GridRows expected = InUtf8(export_test::kHostileCells, &Latin1ToUtf8);
  for (const char* name : {"sheet_dif.dif", "sheet_slk.slk"}) {
    const fs::path csv = Folder() / (std::string(name) + ".gnumeric.csv");
    ASSERT_TRUE(ReaderSucceeds("ssconvert " + Quoted(Folder() / name) + " " + Quoted(csv), Log("gnumeric.log")));
    EXPECT_EQ(ParseCsv(Read(csv)), expected) << name;
  }
}

TEST_F(ReadersRoundTrip, UnrtfReadsEveryRtfCell) {
  if (!OnPath("unrtf")) GTEST_SKIP() << "unrtf is not installed";
  const fs::path text = Folder() / "unrtf.txt";
  ASSERT_TRUE(ReaderSucceeds("unrtf --text " + Quoted(Folder() / "text_rtf.rtf"), Log("unrtf.log"), text.string()));
  // unrtf writes text as Latin-1, and it writes a character given as an escape before the tab
  // that opens its cell, so a row is checked as its text and its count of cells.
  std::vector<std::string> lines = Lines(Read(text));
  size_t first = 0;
  while (first < lines.size() && lines[first].rfind("\tPlain", 0) != 0) ++first;
  ASSERT_LT(first, lines.size()) << Read(text);
  for (size_t r = 0; r < export_test::kHostileCells.size(); ++r) {
    ASSERT_LT(first + r, lines.size());
    std::string joined;
    for (const auto& cell : export_test::kHostileCells[r]) joined += cell;
    std::string line = lines[first + r];
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    std::erase(line, '\t');
    EXPECT_EQ(tabs, static_cast<long>(export_test::kHostileCells[r].size())) << "row " << r;
    EXPECT_EQ(Latin1ToUtf8(line), AsUnrtfWritesIt(joined)) << "row " << r;
  }
}

}  // namespace
}  // namespace zemat
