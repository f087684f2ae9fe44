/*
 * Decodes one readout built from the input with the family's driver twice, each time into a new
 * table. It then checks the heading row, the cell bounds, and that both decodings give the same
 * cells.
 */
#include "support/readout_target.h"

#include "instruments/driver.h"
#include "support/fuzz_input.h"
#include "table/measurement_table.h"

namespace zemat::fuzz {

void DecodeReadoutOnce(Family family, const uint8_t* data, size_t size) {
  const ReadoutInput input = ParseReadout(AsText(data, size));
  Readout readout;
  readout.family = family;
  readout.settings = input.settings;
  readout.replies = input.replies;
  const InstrumentDriver& driver = DriverOf(family);

  MeasurementTable first;
  driver.decode(readout, input.settings, first);
  FUZZ_CHECK(first.grid.RowCount() >= 1, "the grid keeps its heading row");
  FUZZ_CHECK(NothingBeyondTheCounts(first.grid), "every cell lies within the grid's counts");

  MeasurementTable again;
  // The second decoding goes into a new table, so cells left from the first decoding cannot make
  // the two agree.
  driver.decode(readout, input.settings, again);
  FUZZ_CHECK(SameCells(first.grid, again.grid), "the same replies decode to the same cells");
}

}  // namespace zemat::fuzz
