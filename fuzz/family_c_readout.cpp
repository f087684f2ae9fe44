// Family C: an export's replies (info, then the fuel table, customers, inspectors, records and
// their test-series blocks, in the order the command sequence asks for them) decoded into the
// measurement grid.
#include "support/readout_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemat::fuzz::DecodeReadoutOnce(zemat::Family::C, data, size);
  return 0;
}
