#pragma once
// An engine bound to a small grid, with a recording desk, a fixed clock and a scratch folder.
#include <ctime>
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "support/fake_desk.h"
#include "support/golden.h"

namespace zemat::testing {

// 08.12.2026 14:03:27, the time every export-date line of the tests shows.
inline std::tm FixedExportTime() {
  std::tm t{};
  t.tm_mday = 8;
  t.tm_mon = 11;
  t.tm_year = 126;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 27;
  return t;
}

struct EngineFixture {
  FakeDesk desk;
  StringGrid grid;
  TZorStringGridExport engine{desk};
  ScratchFolder folder;
  std::vector<TZorExportError> errors;

  EngineFixture() {
    engine.Grid = &grid;
    engine.LocalTime = &FixedExportTime;
    engine.TempDir = folder.path();
    engine.OnError = [this](TZorCustomExport&, TZorExportError e) { errors.push_back(e); };
  }

  // Row 0 holds the captions; every row gives the column count.
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    grid.SetRowCount(static_cast<int>(rows.size()));
    grid.SetColCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  }

  // Writes the grid in `type` to a file of the scratch folder and returns the file's bytes.
  std::string Export(TZorExportType type, const std::string& name = "out") {
    engine.SetExportType(type);
    lastResult = engine.ExportToFile(folder / name);
    return ReadBytes(folder / name);
  }
  ExportResult lastResult;
};

// The two-column example: captions No and Temp, rows 1 | 20.5 and 2 | 21.
inline const std::vector<std::vector<std::string>> kNoTemp = {{"No", "Temp"}, {"1", "20.5"}, {"2", "21"}};

}  // namespace zemat::testing
