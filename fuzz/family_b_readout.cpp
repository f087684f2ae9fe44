// Family B: an export's replies (info, check, then the transfer's fuel table, customers,
// inspectors, records and their follow-up blocks, in the order the command sequence asks for them)
// decoded into the measurement grid.
#include "support/readout_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemat::fuzz::DecodeReadoutOnce(zemat::Family::B, data, size);
  return 0;
}
