// Every document writer on an arbitrary grid, through the engine's public entry point (a grid in,
// the document's bytes out). Input: byte 1 the format (its index in the format table), byte 2 the
// options (bit 0 row numbers, 1 captions, 2 truncation, 3 export date, 4 header rule, 5 footer
// rule), byte 3 a width for every column (0: the natural widths), then the grid
// (support/fuzz_input.h).
//
// Properties besides the sanitizers': a grid with columns is written; CSV parses back (RFC 4180)
// to exactly the cells; RTF braces balance; HTML has one cell element per cell; SYLK and DIF
// values read back as the cells without CR and LF; the spreadsheet's records walk from its
// beginning-of-file to its end-of-file record.
#include <algorithm>
#include <string>
#include <vector>

#include "export/format_table.h"
#include "support/document_readers.h"
#include "support/export_bytes.h"
#include "support/fuzz_input.h"
#include "unit/export/grid_engine_setup.h"

namespace zemat::fuzz {
namespace {

using X = TZorExportOptions;
using T = TZorExportType;
using Rows = std::vector<std::vector<std::string>>;

// The rows the document holds, as the engine gives each cell its text: the caption row (with
// captions), then every data row, each with its row number in front (with row numbers; the
// caption row then starts with an empty field).
Rows ExpectedRows(TZorStringGridExport& engine, const StringGrid& grid) {
  const WalkState& walk = engine.Walk();
  const bool numbers = engine.Options.Has(X::xoRowNumbers);
  Rows rows;
  auto add = [&](int gridRow, const std::string& number) {
    std::vector<std::string> row;
    if (numbers) row.push_back(number);
    for (int c = 0; c < walk.ColumnCount; ++c) row.push_back(engine.CellText(grid.Cell(c, gridRow), walk.Widths[c]));
    rows.push_back(std::move(row));
  };
  if (engine.Options.Has(X::xoShowHeader)) add(0, "");
  for (int r = 1; r < grid.RowCount(); ++r) add(r, std::to_string(r));
  return rows;
}

std::string WithoutLineBreaks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
  return text;
}

void CheckCsv(const std::string& bytes, const Rows& expected) {
  const std::optional<Records> records = ReadCsv(bytes);
  FUZZ_CHECK(records.has_value(), "CSV parses (RFC 4180)");
  FUZZ_CHECK(*records == expected, "CSV reads back to exactly the cells");
}

void CheckSylk(const std::string& bytes, const Rows& expected, bool numbers) {
  const auto lines = Lines(bytes);
  FUZZ_CHECK(lines.has_value(), "every SYLK line ends in CR LF, none is broken");
  const auto cells = ReadSylkCells(*lines);
  FUZZ_CHECK(cells.has_value(), "every SYLK cell record reads");
  size_t records = 0;
  for (size_t y = 0; y < expected.size(); ++y) {
    for (size_t i = 0; i < expected[y].size(); ++i) {
      const bool emptyNumberCell = numbers && i == 0 && expected[y][0].empty();
      if (emptyNumberCell) continue;  // the caption row's row-number cell has no record
      const auto it = cells->find({static_cast<int>(i) + 1, static_cast<int>(y) + 1});
      FUZZ_CHECK(it != cells->end(), "SYLK has a record for every cell");
      FUZZ_CHECK(it->second == WithoutLineBreaks(expected[y][i]), "SYLK values read back as the cells");
      ++records;
    }
  }
  FUZZ_CHECK(records == cells->size(), "SYLK has no other cell records");
}

void CheckDif(const std::string& bytes, const Rows& expected) {
  const auto lines = Lines(bytes);
  FUZZ_CHECK(lines.has_value(), "every DIF line ends in CR LF, none is broken");
  const auto tuples = ReadDifTuples(*lines);
  FUZZ_CHECK(tuples.has_value(), "DIF reads");
  Rows plain = expected;
  for (auto& row : plain)
    for (auto& cell : row) cell = WithoutLineBreaks(cell);
  FUZZ_CHECK(*tuples == plain, "DIF values read back as the cells");
}

}  // namespace
}  // namespace zemat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zemat;
  using namespace zemat::fuzz;
  if (size < 3) return 0;
  const auto formats = ExportFormats();
  const ExportFormat& format = formats[data[0] % formats.size()];
  const uint8_t options = data[1];
  const int width = data[2];
  const Rows rows = ParseGridRows(AsText(data + 3, size - 3));
  StringGrid grid;
  testing::FillGrid(grid, rows);

  QuietDesk desk;
  TZorStringGridExport engine(desk);
  engine.Grid = &grid;
  engine.LocalTime = [] { return std::tm{}; };
  // The report's drawing is Qt's; what is fuzzed here is how its blocks are gathered from the rows.
  engine.RenderReport = [](const ReportDocument&, OutputSink& out) { out.Append("%PDF-"); };
  engine.SetExportType(format.type);
  engine.Options.Set(X::xoRowNumbers, options & 0x01);
  engine.Options.Set(X::xoShowHeader, options & 0x02);
  engine.Options.Set(X::xoTruncate, options & 0x04);
  engine.Options.Set(X::xoShowExportDate, options & 0x08);
  engine.Options.Set(X::xoHeaderLine, options & 0x10);
  engine.Options.Set(X::xoFooterLine, options & 0x20);
  engine.Options.Exclude(X::xoShowProgress);
  if (width > 0) engine.ColumnWidths.assign(static_cast<size_t>(grid.ColCount()), std::to_string(width));

  const ExportedBytes document = ExportToBytes(engine);
  if (grid.ColCount() == 0) {
    FUZZ_CHECK(document.result.status == ExportResult::Status::Empty, "a grid without columns writes nothing");
    return 0;
  }
  FUZZ_CHECK(document.result.status == ExportResult::Status::Written, "a grid with columns is written");
  const Rows expected = ExpectedRows(engine, grid);
  const bool numbers = engine.Options.Has(X::xoRowNumbers);
  const std::string& bytes = document.bytes;
  switch (format.type) {
    case T::xtCSV: CheckCsv(bytes, expected); break;
    case T::xtRTF:
    case T::xtWord: FUZZ_CHECK(RtfBracesBalance(bytes), "RTF braces balance"); break;
    case T::xtHTML: {
      size_t cells = 0;
      for (const auto& row : expected) cells += row.size();
      FUZZ_CHECK(Occurrences(bytes, "<TD") == cells, "HTML has one cell element per cell");
      break;
    }
    case T::xtSYLK: CheckSylk(bytes, expected, numbers); break;
    case T::xtDIF: CheckDif(bytes, expected); break;
    case T::xtExcel: FUZZ_CHECK(BiffRecordsWalk(bytes), "the spreadsheet's records walk from BOF to EOF"); break;
    default: break;
  }
  return 0;
}
