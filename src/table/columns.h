#pragma once
// Which grid column each selected field lands in. It follows the heading row exactly: the k-th
// selected field stands in column k, and with the extended customer format (family C) the
// customer field is four columns wide.
#include <array>

namespace zemat {

struct ColumnLayout {
  std::array<int, 24> column{};  // by catalogue entry; 0 when the entry is not selected
  // The last column of the identifying fields (serial number, customer, date); the measured
  // values follow it. 0 when none of them is selected.
  int base = 0;
  bool customerBlock = false;  // customer field widened to four columns

  bool Selected(int entry) const { return entry >= 0 && entry < 24 && column[entry] > 0; }
  int Of(int entry) const { return Selected(entry) ? column[entry] : 0; }
};

// `customerBlock`: the instrument reports the extended customer format.
ColumnLayout LayOutColumns(const std::array<bool, 24>& selected, bool customerBlock);

}  // namespace zemat
