#pragma once
// The grid every export benchmark writes: cells as a family B readout leaves them (labels, dates,
// decimal-comma values, some gaps), 26 columns.
#include <string>

#include "table/grid.h"

namespace zemat::bench {

inline constexpr int kColumns = 26;

inline void FillGrid(StringGrid& grid, int rows) {
  grid.SetColCount(kColumns);
  grid.SetRowCount(rows + 1);
  grid.SetCell(0, 0, "Prova");
  for (int c = 1; c < kColumns - 1; ++c) grid.SetCell(c, 0, "Heading " + std::to_string(c) + "  / ppm");
  for (int r = 1; r <= rows; ++r) {
    grid.SetCell(0, r, r % 4 == 0 ? "Med." : "Pr." + std::to_string(r % 4));
    grid.SetCell(1, r, std::to_string(100000 + r));
    grid.SetCell(2, r, "08.12.2026  14:" + std::to_string(10 + r % 50));
    grid.SetCell(3, r, "Gas naturale");
    for (int c = 4; c < kColumns - 1; ++c)
      grid.SetCell(c, r, (r + c) % 11 == 0 ? "" : std::to_string((r * 7 + c * 13) % 1000) + "," + std::to_string(c % 10));
  }
}

}  // namespace zemat::bench
