#pragma once
// What the RTF, DIF and SYLK writer tests share: a recording desk, the measurement grid
// bound to an engine set up as the main window sets it, a private folder for the documents and
// the comparison with golden files. ZEMAT_UPDATE_GOLDEN=1 rewrites the golden files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "support/fake_desk.h"
#include "table/grid.h"

namespace zemat::export_test {

using GridRows = std::vector<std::vector<std::string>>;

// A small measurement grid as a readout leaves it: captions with units (the degree sign is the
// Windows-1252 byte 0xB0), dates, decimal commas and an empty cell.
inline const GridRows kMeasurements = {
    {"No", "Date", "T.Flue / C\xb0", "CO / ppm"},
    {"1", "08.12.2026 14:03", "182,4", "12"},
    {"2", "08.12.2026 14:10", "179,9", ""},
    {"3", "09.12.2026 08:55", "201,0", "7"},
};

// Cells that break naive writers: separators of each format, quotes, RTF's special characters,
// bytes above 127 (Windows-1252: the degree sign, umlauts, the euro sign), an empty cell and a
// cell of one blank.
inline const GridRows kHostileCells = {
    {"Plain", "Comma, blank", "Quote\";", "Semicolon;", "Braces"},
    {"a<b & {c}\\d", "x,y", "one\"q", "semi;colon", "{"},
    {"20\xb0" "C", "", "\"lead", "a;;b", "}"},
    {"\\back\\slash", " ", "trail\"", ";", "\xe4\xf6\xfc\xdf \x80 5"},
};

// The grid engine with columns that can be left out, as a grid selecting whole rows would, and
// with column alignments, as other data sources report them.
class BenchEngine : public TZorStringGridExport {
 public:
  using TZorStringGridExport::TZorStringGridExport;
  std::vector<int> leftOut;
  std::vector<CellAlignment> alignments;
  bool ColumnExported(int col) override {
    for (int c : leftOut)
      if (c == col) return false;
    return true;
  }
  CellAlignment ColumnAlignment(int col) override {
    return static_cast<size_t>(col) < alignments.size() ? alignments[col] : CellAlignment::None;
  }
};

// One engine over one grid, writing into a folder of its own.
class GridBench {
 public:
  GridBench() : engine(desk) {
    engine.Grid = &grid;
    // The main window's configuration: the engine's own options, the date line on ("Time
    // Stamp"), no row numbers ("Number Rows" off), and a fixed clock for the date line.
    engine.Messages.Caption = "Exporting data";
    engine.LocalTime = [] {
      std::tm t{};
      t.tm_mday = 8, t.tm_mon = 11, t.tm_year = 126, t.tm_hour = 14, t.tm_min = 3, t.tm_sec = 27;
      return t;
    };
    static int benches = 0;
    folder = std::filesystem::temp_directory_path() /
             ("zemat-export-test-" + std::to_string(::getpid()) + "-" + std::to_string(++benches));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~GridBench() { std::filesystem::remove_all(folder); }
  GridBench(const GridBench&) = delete;
  GridBench& operator=(const GridBench&) = delete;

  void Fill(const GridRows& rows) {
    grid.SetRowCount(static_cast<int>(rows.size()));
    grid.SetColCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  }

  void Set(TZorExportOptions option, bool on) { engine.Options.Set(option, on); }

  // Exports the grid as `type` into the private folder under `name`; the document's bytes.
  std::string Export(TZorExportType type, const std::string& name) {
    engine.SetExportType(type);
    const std::string path = (folder / name).string();
    const ExportResult result = engine.ExportToFile(path);
    EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
    return ReadBytes(path);
  }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  testing::FakeDesk desk;
  StringGrid grid;
  BenchEngine engine;
  std::filesystem::path folder;
};

// Compares a document with its golden file byte for byte and reports the first difference.
inline void ExpectGolden(const std::string& bytes, const std::string& goldenName) {
  const std::filesystem::path path = std::filesystem::path(ZEMAT_TEST_DATA_DIR) / "export" / goldenName;
  if (const char* update = std::getenv("ZEMAT_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::ostringstream golden;
  golden << in.rdbuf();
  const std::string expected = golden.str();
  if (bytes == expected) return;
  size_t at = 0;
  while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
  const size_t from = at > 40 ? at - 40 : 0;
  ADD_FAILURE() << goldenName << ": first difference at byte " << at << " (sizes " << bytes.size() << " and "
                << expected.size() << ")\n  written: ..." << bytes.substr(from, 100) << "\n  golden:  ..."
                << expected.substr(from, 100);
}

}  // namespace zemat::export_test
