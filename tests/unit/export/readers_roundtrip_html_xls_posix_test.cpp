// Round trip through the programs our users open the documents with: a grid of hostile cells is
// exported as spreadsheet and HTML, read back by xlrd, Gnumeric, LibreOffice and w3m, and every
// cell text must come back as it stood in the grid. A reader that is not installed skips its test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/export/html_xls_test_kit.h"
#include "unit/export/reader_programs.h"

namespace zemat {
namespace {

using testkit::BoundEngine;
using testing::Cp1252ToUtf8;
using testing::GridRows;
using testing::LibreOfficeConversion;
using testing::OnPath;
using testing::ParseCsv;
using testing::PythonWithXlrd;
using testing::ReaderSucceeds;
using testing::ShellQuoted;
using X = TZorExportOptions;
using E = TZorExportExcelOptions;
using H = TZorExportHTMLOptions;

// ---- Texts ----

// Without blanks and no-break spaces at either end (an empty HTML cell holds "&nbsp;").
std::string Trimmed(std::string text) {
  for (bool again = true; again;) {
    again = false;
    if (text.starts_with(' ')) text.erase(0, 1), again = true;
    if (text.ends_with(' ')) text.pop_back(), again = true;
    if (text.starts_with("\xC2\xA0")) text.erase(0, 2), again = true;
    if (text.ends_with("\xC2\xA0")) text.erase(text.size() - 2), again = true;
  }
  return text;
}

// Trailing empty cells and rows dropped, every cell trimmed: what a user sees of the table.
GridRows Normalised(GridRows rows) {
  for (auto& row : rows) {
    for (auto& cell : row) cell = Trimmed(cell);
    while (!row.empty() && row.back().empty()) row.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string Show(const std::vector<std::string>& row) {
  std::string out;
  for (const auto& cell : row) out += "[" + cell + "]";
  return out;
}

// The expected rows must stand in `read` one after the other, starting where the first one is
// found (HTML readers add rows for the rules and the date line around the table).
void ExpectTableIn(const GridRows& read, const GridRows& expected, const std::string& what) {
  const GridRows got = Normalised(read);
  const GridRows want = Normalised(expected);
  ASSERT_FALSE(want.empty());
  size_t start = 0;
  while (start < got.size() && got[start] != want[0]) ++start;
  ASSERT_LT(start, got.size()) << what << ": first row " << Show(want[0]) << " not found in " << got.size()
                               << " rows read";
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_LT(start + i, got.size()) << what << ": row " << i << " missing";
    EXPECT_EQ(got[start + i], want[i]) << what << ": row " << i << "\n read:     " << Show(got[start + i])
                                       << "\n expected: " << Show(want[i]);
  }
}

// ---- The grid ----

// Separators of every format, quotes, markup, the code page's own characters, an empty cell, a
// link, numbers and, unless `shortOnly`, a label too long for a spreadsheet cell.
GridRows HostileGrid(bool shortOnly) {
  return {
      {"No", "Temp \xB0" "C", "Text", "More"},
      {"1", "20.5", "a,b", "http://x.example/?a=1&b=2"},
      {"2", "-3", "say \"hi\"", "mailto:m@x.example"},
      {"3", "20,5", "x;y {z} back\\slash", "R&D <lab> & co"},
      {"4", "", "M\xFCller \x80 \x84quote\x93", "<b>not bold</b>"},
      {"5", "0.25", "", shortOnly ? std::string(40, 'L') : std::string(300, 'L')},
      {"6", "7", "~!@#*()_+`'", "{\\rtf1 x}"},
  };
}

// What the sheet holds: labels cut to 255 characters, the row-number column when asked for.
GridRows ExpectedSheet(const GridRows& grid, bool rowNumbers) {
  GridRows out;
  for (size_t r = 0; r < grid.size(); ++r) {
    std::vector<std::string> row;
    if (rowNumbers) row.push_back(r == 0 ? "" : std::to_string(r));
    for (const auto& cell : grid[r]) row.push_back(Cp1252ToUtf8(cell.substr(0, 255)));
    out.push_back(row);
  }
  return out;
}

GridRows ExpectedPage(const GridRows& grid, bool rowNumbers, bool captions) {
  GridRows out;
  for (size_t r = captions ? 0 : 1; r < grid.size(); ++r) {
    std::vector<std::string> row;
    if (rowNumbers) row.push_back(r == 0 ? "" : std::to_string(r));
    for (const auto& cell : grid[r]) row.push_back(Cp1252ToUtf8(cell));
    out.push_back(row);
  }
  return out;
}

// ---- Documents ----

struct Document {
  std::string path;
  GridRows expected;
};

// The spreadsheet with the program's settings and with each older version, one of them numbered
// and one with every cell as text.
std::vector<Document> Spreadsheets(const testing::ScopedTempDir& folder) {
  const GridRows grid = HostileGrid(false);
  struct Variant {
    const char* name;
    TZorExcelVersion version;
    bool rowNumbers, asText;
  };
  const Variant variants[] = {
      {"biff5", TZorExcelVersion::xls50, false, false},
      {"biff2", TZorExcelVersion::xls21, true, false},
      {"biff3", TZorExcelVersion::xls30, false, true},
      {"biff4", TZorExcelVersion::xls40, true, false},
  };
  std::vector<Document> documents;
  for (const auto& v : variants) {
    BoundEngine bound(grid);
    bound.engine.SetExportType(TZorExportType::xtExcel);
    bound.engine.EXCEL.ExcelVersion = v.version;
    bound.engine.Options.Set(X::xoRowNumbers, v.rowNumbers);
    bound.engine.EXCEL.Options.Set(E::reCellsAsText, v.asText);
    const std::string path = folder / (std::string(v.name) + ".xls");
    EXPECT_FALSE(bound.engine.ExportToFile(path).Failed());
    documents.push_back({path, ExpectedSheet(grid, v.rowNumbers)});
  }
  return documents;
}

// The page with the program's settings, and one without captions or grid lines but numbered.
std::vector<Document> Pages(const testing::ScopedTempDir& folder, bool shortOnly) {
  const GridRows grid = HostileGrid(shortOnly);
  std::vector<Document> documents;
  {
    BoundEngine bound(grid);
    bound.engine.SetExportType(TZorExportType::xtHTML);
    const std::string path = folder / "standard.html";
    EXPECT_FALSE(bound.engine.ExportToFile(path).Failed());
    documents.push_back({path, ExpectedPage(grid, false, true)});
  }
  {
    BoundEngine bound(grid);
    bound.engine.SetExportType(TZorExportType::xtHTML);
    bound.engine.Options.Exclude(X::xoShowHeader);
    bound.engine.Options.Include(X::xoRowNumbers);
    bound.engine.HTML.Options.Exclude(H::hoShowGridLines);
    const std::string path = folder / "plain.html";
    EXPECT_FALSE(bound.engine.ExportToFile(path).Failed());
    documents.push_back({path, ExpectedPage(grid, true, false)});
  }
  return documents;
}

// ---- Readers ----

// Converts all files of a test in one start: LibreOffice is slow to start.
void ConvertWithLibreOffice(const std::vector<Document>& documents, const std::string& inFilter,
                            const testing::ScopedTempDir& folder) {
  std::string command = LibreOfficeConversion(folder.path(), "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true",
                                              folder / "lo", inFilter);
  for (const auto& d : documents) command += " " + ShellQuoted(d.path);
  EXPECT_TRUE(ReaderSucceeds(command, folder / "reader.log"));
}

std::string LibreOfficeOutput(const Document& d, const testing::ScopedTempDir& folder) {
  std::string name = d.path.substr(d.path.find_last_of('/') + 1);
  return folder / ("lo/" + name.substr(0, name.rfind('.')) + ".csv");
}

// The table of a w3m dump drawn with grid lines: columns cut at the '+' of a rule line, one
// text line per row (the test grid fits the width).
GridRows TableFromDump(const std::string& dump) {
  auto codePoints = [](const std::string& line) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < line.size();) {
      size_t n = 1;
      const auto b = static_cast<unsigned char>(line[i]);
      if (b >= 0xF0) n = 4;
      else if (b >= 0xE0) n = 3;
      else if (b >= 0xC0) n = 2;
      chars.push_back(line.substr(i, n));
      i += n;
    }
    return chars;
  };
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(codePoints(dump.substr(start, end - start)));

  std::vector<size_t> bounds;
  for (const auto& line : lines)
    if (line.size() > 2 && line[0] == "|" && line[1] == "-") {
      for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == "+" || line[i] == "|") bounds.push_back(i);
      break;
    }
  GridRows rows;
  if (bounds.size() < 2) return rows;
  bool inRow = false;
  for (const auto& line : lines) {
    if (line.empty() || line[0] != "|") continue;
    if (line.size() > 1 && line[1] == "-") {
      inRow = false;
      continue;
    }
    EXPECT_FALSE(inRow) << "a table row of the dump spans two lines";
    inRow = true;
    std::vector<std::string> row;
    for (size_t b = 0; b + 1 < bounds.size(); ++b) {
      std::string cell;
      for (size_t i = bounds[b] + 1; i < bounds[b + 1] && i < line.size(); ++i) cell += line[i];
      row.push_back(Trimmed(cell));
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, XlrdReadsEverySpreadsheetCell) {
  const std::string python = PythonWithXlrd();
  if (python.empty()) GTEST_SKIP() << "python3 with xlrd is not installed";
  testing::ScopedTempDir folder;
  const std::string script = folder / "dump.py";
  // Numbers as the other readers print them: 20.5, -3, 7.
  testing::WriteBytes(script,
                      "import csv, sys, xlrd\n"
                      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                      "w = csv.writer(open(sys.argv[2], 'w', encoding='utf-8', newline=''))\n"
                      "for r in range(s.nrows):\n"
                      "    w.writerow([('%.15g' % v) if isinstance(v, float) else v for v in s.row_values(r)])\n");
  for (const auto& d : Spreadsheets(folder)) {
    const std::string command =
        python + " " + ShellQuoted(script) + " " + ShellQuoted(d.path) + " " + ShellQuoted(d.path + ".csv");
    EXPECT_TRUE(ReaderSucceeds(command, folder / "reader.log"));
    ExpectTableIn(ParseCsv(testing::ReadBytes(d.path + ".csv")), d.expected, "xlrd " + d.path);
  }
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, GnumericReadsEverySpreadsheetCell) {
  if (!OnPath("ssconvert")) GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
  testing::ScopedTempDir folder;
  for (const auto& d : Spreadsheets(folder)) {
    EXPECT_TRUE(ReaderSucceeds("ssconvert " + ShellQuoted(d.path) + " " + ShellQuoted(d.path + ".csv"),
                               folder / "reader.log"));
    ExpectTableIn(ParseCsv(testing::ReadBytes(d.path + ".csv")), d.expected, "Gnumeric " + d.path);
  }
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, LibreOfficeReadsEverySpreadsheetCell) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  testing::ScopedTempDir folder;
  const auto documents = Spreadsheets(folder);
  ConvertWithLibreOffice(documents, "", folder);
  for (const auto& d : documents)
    ExpectTableIn(ParseCsv(testing::ReadBytes(LibreOfficeOutput(d, folder))), d.expected, "LibreOffice " + d.path);
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, GnumericReadsEveryHtmlCell) {
  if (!OnPath("ssconvert")) GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
  testing::ScopedTempDir folder;
  for (const auto& d : Pages(folder, false)) {
    EXPECT_TRUE(ReaderSucceeds("ssconvert " + ShellQuoted(d.path) + " " + ShellQuoted(d.path + ".csv"),
                               folder / "reader.log"));
    ExpectTableIn(ParseCsv(testing::ReadBytes(d.path + ".csv")), d.expected, "Gnumeric " + d.path);
  }
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, LibreOfficeReadsEveryHtmlCell) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  testing::ScopedTempDir folder;
  const auto documents = Pages(folder, false);
  ConvertWithLibreOffice(documents, "HTML (StarCalc)", folder);
  for (const auto& d : documents)
    ExpectTableIn(ParseCsv(testing::ReadBytes(LibreOfficeOutput(d, folder))), d.expected, "LibreOffice " + d.path);
}

TEST(HtmlAndSpreadsheetReadersRoundTrip, W3mShowsEveryHtmlCell) {
  if (!OnPath("w3m")) GTEST_SKIP() << "w3m is not installed";
  testing::ScopedTempDir folder;
  const Document page = Pages(folder, true).front();  // the one drawn with grid lines
  EXPECT_TRUE(ReaderSucceeds("w3m -dump -no-graph -O UTF-8 -cols 200 " + ShellQuoted(page.path), folder / "reader.log",
                             page.path + ".txt"));
  ExpectTableIn(TableFromDump(testing::ReadBytes(page.path + ".txt")), page.expected, "w3m");
}

}  // namespace
}  // namespace zemat
