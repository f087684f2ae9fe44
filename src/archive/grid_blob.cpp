/*
 * Serializes a string grid to one blob and back: a column count, a row count, then each cell's
 * length and bytes row by row, every count written seven bits a byte. The Reader walks the blob
 * with a single position, and DecodeGrid gives nothing when a count is cut off or oversized, a
 * cell runs past the end, or bytes remain after the last cell.
 */
#include "archive/grid_blob.h"

#include <cstdint>

namespace zemat {

namespace {

// Seven bits a byte, lowest first: a typical cell's length takes one byte.
void PutCount(std::string& out, uint64_t n) {
  // For 300: the first byte is 0xAC (the low seven bits 0x2C plus the continuation bit), then
  // 0x02.
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

class Reader {
 public:
  explicit Reader(std::string_view blob) : blob_(blob) {}
  std::optional<uint64_t> Count() {
    uint64_t n = 0;
    // At most ten bytes (shifts 0 to 63); a tenth byte that still sets the continuation bit is
    // rejected.
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos_ >= blob_.size()) return std::nullopt;
      const auto byte = static_cast<unsigned char>(blob_[pos_++]);
      n |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return n;
    }
    return std::nullopt;
  }
  std::optional<std::string_view> Bytes(uint64_t length) {
    // Comparing with the bytes remaining keeps pos_ + length from overflowing.
    if (length > blob_.size() - pos_) return std::nullopt;
    const std::string_view bytes = blob_.substr(pos_, length);
    pos_ += length;
    return bytes;
  }
  bool AtEnd() const { return pos_ == blob_.size(); }

 private:
  std::string_view blob_;
  size_t pos_ = 0;
};

// A grid the program makes stays far below this; a larger count is a damaged blob.
constexpr uint64_t kMaxCells = uint64_t{1} << 26;

}  // namespace

std::string EncodeGrid(const StringGrid& grid) {
  std::string out;
  const int cols = grid.ColCount();
  const int rows = grid.RowCount();
  PutCount(out, static_cast<uint64_t>(cols));
  PutCount(out, static_cast<uint64_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::string& cell = grid.Cell(c, r);
      PutCount(out, cell.size());
      out += cell;
    }
  }
  return out;
}

std::optional<StringGrid> DecodeGrid(std::string_view blob) {
  Reader in(blob);
  const std::optional<uint64_t> cols = in.Count();
  const std::optional<uint64_t> rows = in.Count();
  // Each count is capped at 2^26 before the product is taken, so the product stays below 2^52 and
  // cannot overflow.
  if (!cols || !rows || *cols > kMaxCells || *rows > kMaxCells || *cols * *rows > kMaxCells) return std::nullopt;
  StringGrid grid;
  grid.SetColCount(static_cast<int>(*cols));
  grid.SetRowCount(static_cast<int>(*rows));
  for (int r = 0; r < static_cast<int>(*rows); ++r) {
    for (int c = 0; c < static_cast<int>(*cols); ++c) {
      const std::optional<uint64_t> length = in.Count();
      if (!length) return std::nullopt;
      const std::optional<std::string_view> cell = in.Bytes(*length);
      if (!cell) return std::nullopt;
      // Empty cells are left unset, since a new grid's cells are already empty.
      if (!cell->empty()) grid.SetCell(c, r, std::string(*cell));
    }
  }
  // Trailing bytes mean the blob is not this grid, so it is rejected.
  if (!in.AtEnd()) return std::nullopt;
  return grid;
}

}  // namespace zemat
