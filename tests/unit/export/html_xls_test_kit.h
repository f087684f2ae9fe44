#pragma once
// What the HTML and spreadsheet writer tests share: an engine bound to a grid as the main window
// binds it, and the spreadsheet's records and cells as a reader sees them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/fake_desk.h"
#include "support/golden.h"
#include "table/grid.h"
#include "unit/export/grid_engine_setup.h"

namespace zemat::testkit {

// The engine as the main window configures it, bound to a grid filled with `rows`.
struct BoundEngine {
  testing::FakeDesk desk;
  StringGrid grid;
  testing::ShapedGridExport engine{desk};

  explicit BoundEngine(const testing::GridRows& rows) {
    testing::FillGrid(grid, rows);
    testing::BindAsTheMainWindowDoes(engine, grid);
  }
};

// ---- The spreadsheet's records ----

struct BiffRecord {
  uint16_t id = 0;
  std::string data;
  friend bool operator==(const BiffRecord&, const BiffRecord&) = default;
};

inline uint16_t Get16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The file cut into records; a record running past the end fails the test.
inline std::vector<BiffRecord> Records(const std::string& bytes) {
  std::vector<BiffRecord> records;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const uint16_t id = Get16(bytes, at), length = Get16(bytes, at + 2);
    if (at + 4 + length > bytes.size()) {
      ADD_FAILURE() << "record 0x" << std::hex << id << " runs past the end";
      break;
    }
    records.push_back({id, bytes.substr(at + 4, length)});
    at += 4 + length;
  }
  EXPECT_EQ(at, bytes.size()) << "bytes after the last record";
  return records;
}

// A record from its id and data bytes.
inline std::string Rec(uint16_t id, std::initializer_list<int> data) {
  std::string out;
  out += static_cast<char>(id & 0xFF);
  out += static_cast<char>(id >> 8);
  out += static_cast<char>(data.size() & 0xFF);
  out += static_cast<char>(data.size() >> 8);
  for (int b : data) out += static_cast<char>(b);
  return out;
}

// A cell record as a reader sees it.
struct SheetCell {
  uint16_t id = 0;  // 1 blank, 2 integer, 3 number, 4 label, 5 Boolean or error
  int row = 0, column = 0;  // from 0, as stored
  uint8_t attr[3] = {0, 0, 0};
  std::string text;  // label text
  double number = 0;  // integer or number value
};

inline std::vector<SheetCell> Cells(const std::string& bytes) {
  std::vector<SheetCell> cells;
  for (const auto& r : Records(bytes)) {
    if (r.id < 1 || r.id > 5) continue;
    SheetCell c;
    c.id = r.id;
    c.row = Get16(r.data, 0);
    c.column = Get16(r.data, 2);
    for (int i = 0; i < 3; ++i) c.attr[i] = static_cast<uint8_t>(r.data[4 + i]);
    if (r.id == 4) c.text = r.data.substr(8, static_cast<unsigned char>(r.data[7]));
    if (r.id == 2) c.number = Get16(r.data, 7);
    if (r.id == 3) {
      uint64_t bits = 0;
      for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(r.data[7 + i]);
      c.number = std::bit_cast<double>(bits);
    }
    cells.push_back(c);
  }
  return cells;
}

}  // namespace zemat::testkit
