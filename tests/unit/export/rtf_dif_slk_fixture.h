#pragma once
// What the RTF, DIF and SYLK writer tests share: the test grids, an engine bound to a grid as the
// main window binds it, and a private folder for the documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_desk.h"
#include "support/golden.h"
#include "table/grid.h"
#include "unit/export/grid_engine_setup.h"

namespace zemat::export_test {

using testing::GridRows;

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

// One engine over one grid, bound as the main window binds it, writing into a folder of its
// own. The main window's options are the engine's own: the date line on ("Time Stamp"), no row
// numbers ("Number Rows" off).
class GridBench {
 public:
  GridBench() { testing::BindAsTheMainWindowDoes(engine, grid); }

  void Fill(const GridRows& rows) { testing::FillGrid(grid, rows); }

  void Set(TZorExportOptions option, bool on) { engine.Options.Set(option, on); }

  // Exports the grid as `type` into the private folder under `name`; the document's bytes.
  std::string Export(TZorExportType type, const std::string& name) {
    engine.SetExportType(type);
    const std::string path = folder / name;
    const ExportResult result = engine.ExportToFile(path);
    EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
    return testing::ReadBytes(path);
  }

  testing::FakeDesk desk;
  StringGrid grid;
  testing::ShapedGridExport engine{desk};
  testing::ScopedTempDir folder;
};

}  // namespace zemat::export_test
