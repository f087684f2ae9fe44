#pragma once
// The grid of a readout as one blob: its counts, then every cell within them, row by row, each a
// length and its bytes. Any byte may stand in a cell (quotes, separators, 0xB0, NUL).
#include <optional>
#include <string>
#include <string_view>

#include "table/grid.h"

namespace zemat {

std::string EncodeGrid(const StringGrid& grid);
// Nothing for a blob that is cut short, too long or not a grid.
std::optional<StringGrid> DecodeGrid(std::string_view blob);

}  // namespace zemat
