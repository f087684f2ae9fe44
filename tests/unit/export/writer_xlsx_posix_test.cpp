// The Excel workbook read back by python3-openpyxl (and Gnumeric's ssconvert where installed):
// numbers typed and equal, dates as dates in the chosen layout, texts intact, the heading row
// bold and frozen under an autofilter; and a failure that leaves the earlier file alone.
#ifdef ZEMAT_WITH_XLSX
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "base/cp1252.h"
#include "support/file_size_limit.h"
#include "unit/export/engine_fixture.h"
#include "unit/export/large_grid.h"
#include "unit/export/reader_programs.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

// One line per cell that holds something: "<coordinate> s <utf-8 hex> <bold>" for a text,
// "<coordinate> n <value> <number format> <bold>" for a number, "<coordinate> d <iso date>
// <number format>" for a date; then the sheet's frozen cell, filter range and properties.
// Texts are read as Excel reads them: "_x000D_" stands for a CR (openpyxl leaves that to the caller).
constexpr const char* kDumpScript = R"(import sys, openpyxl
from openpyxl.utils.escape import unescape
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
for row in sheet.iter_rows():
    for cell in row:
        v = cell.value
        if v is None:
            continue
        bold = 'bold' if cell.font is not None and cell.font.b else 'plain'
        if isinstance(v, str):
            print(cell.coordinate, 's', unescape(v).encode('utf-8').hex(), bold)
        elif hasattr(v, 'isoformat'):
            print(cell.coordinate, 'd', v.isoformat(), cell.number_format)
        else:
            print(cell.coordinate, 'n', repr(float(v)), cell.number_format, bold)
print('freeze', sheet.freeze_panes)
print('filter', sheet.auto_filter.ref)
print('title', book.properties.title)
print('subject', book.properties.subject)
for letter, dim in sorted(sheet.column_dimensions.items()):
    if dim.width:
        print('width', letter, int(dim.width))
)";

// A python3 that can import openpyxl; "" when there is none.
std::string PythonWithOpenpyxl() {
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0) return python;
  return {};
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// The text a cell shows for a Windows-1252 grid text.
std::string TextLine(const std::string& cp1252, const char* bold = "plain") {
  return "s " + Hex(zemat::Cp1252ToUtf8(cp1252)) + " " + bold;
}

// The dump of a workbook: by the first word (a coordinate, "freeze", "title", "width B", ...),
// the rest of its line.
std::map<std::string, std::string> Dump(const std::string& python, const std::string& folder,
                                        const std::string& workbook) {
  const std::string script = folder + "/dump.py", out = folder + "/dump.txt", log = folder + "/dump.log";
  WriteBytes(script, kDumpScript);
  EXPECT_TRUE(ReaderSucceeds(python + " " + ShellQuoted(script) + " " + ShellQuoted(workbook), log, out));
  std::map<std::string, std::string> lines;
  std::istringstream text(ReadBytes(out));
  for (std::string line; std::getline(text, line);) {
    const size_t space = line.find(' ');
    std::string key = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "width") {
      key += " " + rest.substr(0, rest.find(' '));
      rest = rest.substr(rest.find(' ') + 1);
    }
    lines[key] = rest;
  }
  return lines;
}

const std::string kLongNote(5000, '\xE4');

// Comma decimals, layout 0 with four-digit years, as the program ships.
const GridRows kMeasurements = {
    {"Date", "Temp \xB0" "C", "O2 %", "Customer", "Note"},
    {"08.12.2026  14:03", "20,5", "3,40", "0042", "say \"hi\"; <b>&amp;</b>"},
    {"31.02.2026  10:00", "n/a", "", "K-7", "line\r\nbreak \xB0 \x80"},
    {"29.02.2024  23:59", "-1,2", "20.5", "", kLongNote},
    {"", "1e3", "7", "12", std::string(40000, 'x')},
};

struct XlsxFixture : EngineFixture {
  XlsxFixture() {
    engine.GridFormats = {',', 0, true};
    engine.SuggestedName = "QVR310_1234_2026-12-08";
    engine.Options.Exclude(TZorExportOptions::xoShowExportDate);
  }
};

TEST(Xlsx, OpenpyxlReadsTypedNumbersDatesIntactTextsAndTheFrozenFilteredHeading) {
  const std::string python = PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3 with openpyxl is not installed";
  XlsxFixture f;
  f.Fill(kMeasurements);
  f.Export(T::xtXLSX, "readout.xlsx");
  ASSERT_EQ(f.lastResult.status, ExportResult::Status::Written) << f.lastResult.Message();
  EXPECT_EQ(f.folder.Names(), std::vector<std::string>{"readout.xlsx"}) << "no scratch file stays";
  auto cells = Dump(python, f.folder.path().string(), f.folder / "readout.xlsx");

  const std::map<std::string, std::string> expected = {
      {"A1", TextLine("Date", "bold")},
      {"B1", TextLine("Temp \xB0" "C", "bold")},
      {"E1", TextLine("Note", "bold")},
      {"A2", "d 2026-12-08T14:03:00 dd\\.mm\\.yyyy  hh:mm"},
      {"B2", "n 20.5 0.0 plain"},
      {"C2", "n 3.4 0.00 plain"},
      {"D2", TextLine("0042")},  // an identifier keeps its zeros
      {"E2", TextLine("say \"hi\"; <b>&amp;</b>")},
      {"A3", TextLine("31.02.2026  10:00")},  // no calendar date
      {"B3", TextLine("n/a")},                // not a number in a numeric column
      {"E3", TextLine("line\r\nbreak \xB0 \x80")},
      {"A4", "d 2024-02-29T23:59:00 dd\\.mm\\.yyyy  hh:mm"},
      {"B4", "n -1.2 0.0 plain"},
      {"C4", TextLine("20.5")},  // a point where the grid writes commas is no number of this grid
      {"E4", TextLine(kLongNote)},
      {"B5", "n 1000.0 General plain"},
      {"C5", "n 7.0 0 plain"},
      {"E5", TextLine(std::string(32767, 'x'))},  // the most a cell holds
      {"freeze", "A2"},
      {"filter", "A1:E5"},
      {"title", "Measurements"},
      {"subject", "QVR310_1234_2026-12-08"},
  };
  for (const auto& [key, line] : expected) {
    EXPECT_EQ(cells[key].substr(0, 300), line.substr(0, 300)) << key;
    EXPECT_EQ(cells[key].size(), line.size()) << key;
  }
  for (const char* empty : {"C3", "D4", "A5"}) EXPECT_EQ(cells.count(empty), 0u) << empty << " stays empty";
  EXPECT_EQ(cells["width A"], "19") << "the date's 17 characters and room for the filter button";
  EXPECT_EQ(cells["width E"], "62") << "a long text widens its column only so far";
}

TEST(Xlsx, RowNumbersStandBeforeTheTableAndTheDateLineBelowIt) {
  const std::string python = PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3 with openpyxl is not installed";
  XlsxFixture f;
  f.Fill(kNoTemp);
  f.engine.GridFormats = {'.', 0, true};
  f.engine.Options.Include(TZorExportOptions::xoRowNumbers);
  f.engine.Options.Include(TZorExportOptions::xoShowExportDate);
  f.Export(T::xtXLSX, "numbered.xlsx");
  ASSERT_EQ(f.lastResult.status, ExportResult::Status::Written) << f.lastResult.Message();
  auto cells = Dump(python, f.folder.path().string(), f.folder / "numbered.xlsx");
  EXPECT_EQ(cells.count("A1"), 0u);
  EXPECT_EQ(cells["B1"], TextLine("No", "bold"));
  EXPECT_EQ(cells["A2"], "n 1.0 General plain");
  EXPECT_EQ(cells["A3"], "n 2.0 General plain");
  EXPECT_EQ(cells["C2"], "n 20.5 0.0 plain");
  EXPECT_EQ(cells["A5"], TextLine("Created: 08.12.2026 14:03:27"));
  EXPECT_EQ(cells["filter"], "A1:C3") << "the date line is no row of the table";
}

TEST(Xlsx, GnumericReadsTheNumbersAndDatesInTheirFormats) {
  if (!OnPath("ssconvert")) GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
  XlsxFixture f;
  f.Fill(kMeasurements);
  f.Export(T::xtXLSX, "readout.xlsx");
  ASSERT_EQ(f.lastResult.status, ExportResult::Status::Written) << f.lastResult.Message();
  const std::string csv = f.folder / "readout.csv";
  ASSERT_TRUE(ReaderSucceeds("env LC_ALL=C ssconvert --export-type=Gnumeric_stf:stf_assistant -O format=preserve " + ShellQuoted(f.folder / "readout.xlsx") + " " +
                                 ShellQuoted(csv),
                             f.folder / "ssconvert.log"));
  const GridRows rows = ParseCsv(ReadBytes(csv));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1][0], "08.12.2026  14:03");
  EXPECT_EQ(rows[1][1], "20.5");
  EXPECT_EQ(rows[1][2], "3.40");
  EXPECT_EQ(rows[1][3], "0042");
  EXPECT_EQ(rows[2][0], "31.02.2026  10:00");
  EXPECT_EQ(rows[3][0], "29.02.2024  23:59");
}

TEST(Xlsx, LibreOfficeReadsTheNumbersAndDatesAsTyped) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  XlsxFixture f;
  f.Fill(kMeasurements);
  f.Export(T::xtXLSX, "readout.xlsx");
  ASSERT_EQ(f.lastResult.status, ExportResult::Status::Written) << f.lastResult.Message();
  // The cells' values, not as shown (token 9 false): a number shows its value, a date its serial number.
  const std::string command = LibreOfficeConversion(f.folder.path(), "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false",
                                                    f.folder / "lo") + " " + ShellQuoted(f.folder / "readout.xlsx");
  ASSERT_TRUE(ReaderSucceeds(command, f.folder / "lo.log"));
  const GridRows rows = ParseCsv(ReadBytes(f.folder / "lo/readout.csv"));
  ASSERT_GE(rows.size(), 4u) << ReadBytes(f.folder / "lo/readout.csv");
  // A text would come back as it stood ("08.12.2026  14:03", "3,40"): these are a date and numbers.
  EXPECT_EQ(rows[1][0], "12/08/2026 14:03:00");
  EXPECT_EQ(rows[1][1], "20.5");
  EXPECT_EQ(rows[1][2], "3.4");
  EXPECT_EQ(rows[1][3], "0042");
  EXPECT_EQ(rows[2][0], "31.02.2026  10:00");
  EXPECT_EQ(rows[2][1], "n/a");
  EXPECT_EQ(rows[3][0], "02/29/2024 23:59:00");
  EXPECT_EQ(rows[3][1], "-1.2");
  EXPECT_EQ(rows[4][1], "1000");
}

TEST(Xlsx, AFullDiskKeepsTheEarlierWorkbookAndLeavesNoPartialFile) {
  XlsxFixture f;
  f.Fill(LargeGrid());
  f.engine.SetExportType(T::xtXLSX);
  WriteBytes(f.folder / "doc.xlsx", "the good document");
  ExportResult result;
  {
    FileSizeLimit limit(4096);
    result = f.engine.ExportToFile(f.folder / "doc.xlsx");
  }
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.target, f.folder / "doc.xlsx");
  EXPECT_NE(result.Message().find(f.folder / "doc.xlsx"), std::string::npos) << result.Message();
  EXPECT_EQ(ReadBytes(f.folder / "doc.xlsx"), "the good document");
  EXPECT_EQ(f.folder.Names(), std::vector<std::string>{"doc.xlsx"});
}

TEST(Xlsx, AFolderThatCannotBeWrittenIsReportedWithThePath) {
  XlsxFixture f;
  f.Fill(kNoTemp);
  f.engine.SetExportType(T::xtXLSX);
  const std::string target = f.folder / "missing/doc.xlsx";
  const ExportResult result = f.engine.ExportToFile(target);
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Message(), "Export failed: " + target + ": " + MissingFolderReason());
  EXPECT_TRUE(f.folder.Names().empty());
  std::string memory;
  EXPECT_EQ(f.engine.ExportToMemory(memory).status, ExportResult::Status::Written);
  EXPECT_EQ(memory.substr(0, 2), "PK") << "the workbook's zip package, in memory too";
  EXPECT_TRUE(f.folder.Names().empty()) << "and no scratch file stays";
}

}  // namespace
}  // namespace zemat::testing
#endif
