#pragma once
// The bytes a format must treat specially, as a 256-entry table: a text that holds none of them
// is copied whole, with one look at each byte and no branch per kind of byte.
#include <array>
#include <cstddef>
#include <string_view>

namespace zemat {

class ByteSet {
 public:
  // The bytes of `members`; with `high` also every byte above 127.
  constexpr explicit ByteSet(std::string_view members, bool high = false) {
    for (const char c : members) table_[static_cast<unsigned char>(c)] = true;
    if (high)
      for (size_t b = 128; b < 256; ++b) table_[b] = true;
  }
  constexpr bool Has(char c) const { return table_[static_cast<unsigned char>(c)]; }
  // True when a byte of `text` is in the set. Every byte is looked at, without a branch on any,
  // which for the few bytes of a cell is faster than stopping at the first.
  constexpr bool AnyIn(std::string_view text) const {
    bool any = false;
    for (const char c : text) any |= table_[static_cast<unsigned char>(c)];
    return any;
  }
  // The index of the first byte of `text` in the set; text.size() when there is none.
  constexpr size_t FirstIn(std::string_view text) const {
    size_t i = 0;
    while (i < text.size() && !table_[static_cast<unsigned char>(text[i])]) ++i;
    return i;
  }

 private:
  std::array<bool, 256> table_{};
};

}  // namespace zemat
