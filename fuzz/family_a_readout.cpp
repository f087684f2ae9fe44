// Family A: a read's replies (serial number, fuel table, then every database entry line by line,
// in the order the command sequence asks for them) decoded into the measurement grid.
#include "support/readout_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemat::fuzz::DecodeReadoutOnce(zemat::Family::A, data, size);
  return 0;
}
