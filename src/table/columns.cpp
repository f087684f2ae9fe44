/*
 * Counts columns the same way LayOutHeadings does, so the two must change together; with
 * customerBlock, fields 0, 1, 2 take columns 1, 2, 6 and base becomes 6.
 */
#include "table/columns.h"

#include "table/catalogue.h"

namespace zemat {

ColumnLayout LayOutColumns(const std::array<bool, 24>& selected, bool customerBlock) {
  ColumnLayout layout;
  int k = 0;
  for (int entry = 0; entry < 24; ++entry) {
    if (!selected[entry]) continue;
    layout.column[entry] = ++k;
    if (customerBlock && entry == field::CustomerNo) {
      layout.customerBlock = true;
      k += 3;
    }
    if (entry <= field::DateTime) layout.base = k;
  }
  return layout;
}

}  // namespace zemat
