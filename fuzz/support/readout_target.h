#pragma once
// The readout targets of the three families: a readout's replies, as the family's command sequence
// asked for them, decoded by the family's driver as an archived readout is decoded again.
#include <cstddef>
#include <cstdint>

#include "table/family.h"

namespace zemat::fuzz {

// Properties: decoding never reads outside a reply (the sanitizers watch), the grid has its
// heading row, no cell lies beyond the grid's counts (it would never reach a document), and the
// same replies decode to the same cells again.
void DecodeReadoutOnce(Family family, const uint8_t* data, size_t size);

}  // namespace zemat::fuzz
