#pragma once
// What the HTML and spreadsheet writer tests share: a recording desk, a grid bound to an export
// engine with a fixed clock, a scratch folder and golden byte files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "support/fake_desk.h"
#include "table/grid.h"

namespace zemat::testkit {

// Rows of cells; row 0 holds the captions.
using Rows = std::vector<std::vector<std::string>>;

inline void Fill(StringGrid& grid, const Rows& rows) {
  grid.SetRowCount(static_cast<int>(rows.size()));
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  grid.SetColCount(static_cast<int>(columns));
  grid.ClearCells();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
}

// The grid source with two knobs the measurement grid never turns: column alignments and a
// selection of whole rows.
class ShapedGridExport : public TZorStringGridExport {
 public:
  using TZorStringGridExport::TZorStringGridExport;
  std::vector<CellAlignment> alignments;  // by column; None beyond
  std::vector<int> selectedRows;          // grid row indexes
  CellAlignment ColumnAlignment(int col) override {
    return col >= 0 && static_cast<size_t>(col) < alignments.size() ? alignments[col] : CellAlignment::None;
  }
  bool RowSelected(int row) override {
    return std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end();
  }
};

// The engine as the main window configures it, bound to a grid, with the export date fixed at
// 08.12.2026 14:03:27.
struct BoundEngine {
  testing::FakeDesk desk;
  StringGrid grid;
  ShapedGridExport engine{desk};

  explicit BoundEngine(const Rows& rows) {
    Fill(grid, rows);
    engine.Grid = &grid;
    engine.Messages.Caption = "Exporting data";
    engine.LocalTime = [] {
      std::tm t{};
      t.tm_mday = 8;
      t.tm_mon = 11;
      t.tm_year = 126;
      t.tm_hour = 14;
      t.tm_min = 3;
      t.tm_sec = 27;
      return t;
    };
  }
};

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "zemat-";
    name += info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
    path_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string Hex(const std::string& bytes, size_t from, size_t count) {
  std::ostringstream out;
  static const char* digits = "0123456789ABCDEF";
  for (size_t i = from; i < bytes.size() && i < from + count; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out << digits[b >> 4] << digits[b & 15] << ' ';
  }
  return out.str();
}

// Compares with tests/data/export/<name>; ZEMAT_UPDATE_GOLDEN=1 writes the file instead.
// On a difference it shows the first differing offset with the bytes around it.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(ZEMAT_TEST_DATA_DIR) + "/export/" + name;
  if (const char* update = std::getenv("ZEMAT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, actual);
    return;
  }
  const std::string expected = ReadBytes(path);
  ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
  if (expected == actual) return;
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const size_t from = at >= 16 ? at - 16 : 0;
  ADD_FAILURE() << name << ": first difference at byte " << at << " (sizes " << expected.size() << " and "
                << actual.size() << ")\n expected: " << Hex(expected, from, 48) << "\n actual:   "
                << Hex(actual, from, 48) << "\n text expected: " << expected.substr(from, 64)
                << "\n text actual:   " << actual.substr(from, 64);
}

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
