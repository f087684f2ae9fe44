// A Plus transfer of 500 records with every byte taking its time on the line: the transfer may
// add little beyond the protocol's own bytes (the drains of the speed change, the line switches).
#include <cstdio>

#include "operations_fixture.h"

namespace zemat::family_b {
namespace {

using TransferPaceTest = FamilyBOperationsTest;

TEST_F(TransferPaceTest, PlusTransferOfFiveHundredRecordsTakesLittleMoreThanItsBytes) {
  sim::FamilyBOptions o;
  o.plus = true;
  o.recordCount = 500;
  o.customerCount = 10;
  o.inspectorCount = 4;
  o.fuelCount = 16;
  Connect(o);
  onDevice->pace = true;

  const int64_t start = clock.NowMs();
  EXPECT_EQ(TransferMeasurements(C()), Outcome::Done);
  const double elapsedMs = static_cast<double>(clock.NowMs() - start);
  const double lineMs = onDevice->lineTimeUs / 1000.0;
  // The virtual clock counts whole milliseconds: each reply may end up to 1 ms late, which a real
  // port does not add.
  const double quantisationMs = onDevice->replies;
  std::printf("transfer %.0f ms, bytes on the line %.0f ms, %d replies (up to %.0f ms of clock rounding)\n",
              elapsedMs, lineMs, onDevice->replies, quantisationMs);
  EXPECT_EQ(table.GridRow, 1100);  // two records in five are test series of four rows
  EXPECT_LE(elapsedMs, 1.10 * lineMs) << "even with the clock's rounding";
}

}  // namespace
}  // namespace zemat::family_b
