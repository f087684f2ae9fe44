#pragma once
// A grid whose documents are several output buffers long, with cells that fall across the ends
// of the buffer and one cell larger than the buffer.
#include <string>

#include "export/output_sink.h"
#include "unit/export/grid_engine_setup.h"

namespace zemat::testing {

// Rows of cells such that the document is several buffers long and cells fall across the
// buffer's ends; one cell alone is larger than the buffer.
inline GridRows LargeGrid() {
  GridRows rows = {{"Index", "Text", "Value"}};
  for (int r = 1; r <= 3000; ++r)
    rows.push_back({std::to_string(r), std::string(static_cast<size_t>(r % 97), static_cast<char>('a' + r % 26)),
                    std::to_string(r * 7) + "," + std::to_string(r % 10)});
  rows[1500][1] = std::string(OutputSink::kCapacity + 1234, 'L');
  return rows;
}

}  // namespace zemat::testing
