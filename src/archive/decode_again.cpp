/*
 * Decodes the stored readout with its family's driver and the given settings, keeping only the
 * grid.
 */
#include "archive/decode_again.h"

#include "instruments/driver.h"

namespace zemat {

StringGrid DecodeAgain(const Readout& readout, const Settings& settings) {
  MeasurementTable table;
  DriverOf(readout.family).decode(readout, settings, table);
  return std::move(table.grid);
}

}  // namespace zemat
