#pragma once
// An engine bound to a small grid, with a recording desk, a fixed clock and a scratch folder.
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "support/fake_desk.h"
#include "support/golden.h"
#include "unit/export/grid_engine_setup.h"

namespace zemat::testing {

struct EngineFixture {
  FakeDesk desk;
  StringGrid grid;
  TZorStringGridExport engine{desk};
  ScopedTempDir folder;

  EngineFixture() {
    engine.Grid = &grid;
    engine.LocalTime = &FixedExportTime;
    engine.TempDir = folder.path().string();
  }

  void Fill(const GridRows& rows) { FillGrid(grid, rows); }

  // Writes the grid in `type` to a file of the scratch folder and returns the file's bytes.
  std::string Export(TZorExportType type, const std::string& name = "out") {
    engine.SetExportType(type);
    lastResult = engine.ExportToFile(folder / name);
    return ReadBytes(folder / name);
  }
  ExportResult lastResult;
};

// The two-column example: captions No and Temp, rows 1 | 20.5 and 2 | 21.
inline const GridRows kNoTemp = {{"No", "Temp"}, {"1", "20.5"}, {"2", "21"}};

}  // namespace zemat::testing
