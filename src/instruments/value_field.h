#pragma once
// A fixed-width value of an instrument record: where it stands, how wide it is and its implied
// scale. The families keep tables of these, one entry per catalogue field they carry.
#include <span>

namespace zemat {

struct ValueField {
  int entry;     // catalogue entry (table/catalogue.h, namespace field)
  int first;     // where its first character stands, counted as the table's record part counts
  int width;     // characters
  int decimals;  // digits after the delimiter in the cell
  double divisor;
};

// The field of catalogue entry `entry` in `fields`; nullptr when the table has none.
inline const ValueField* FindField(std::span<const ValueField> fields, int entry) {
  for (const ValueField& f : fields)
    if (f.entry == entry) return &f;
  return nullptr;
}

}  // namespace zemat
