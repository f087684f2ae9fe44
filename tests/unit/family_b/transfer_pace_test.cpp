// Transfers with every byte taking its time on the line: a Plus transfer of 500 records adds
// little beyond the protocol's own bytes (the drains of the speed change, the line switches), and
// a reply still on its way when a drain ends is never taken for the next request's.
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
  EXPECT_EQ(Transfer(), Outcome::Done);
  const double elapsedMs = static_cast<double>(clock.NowMs() - start);
  const double lineMs = onDevice->lineTimeUs / 1000.0;
  // The virtual clock counts whole milliseconds: each reply may end up to 1 ms late, which a real
  // port does not add.
  const double quantisationMs = onDevice->replies;
  std::printf("transfer %.0f ms, bytes on the line %.0f ms, %d replies (up to %.0f ms of clock rounding)\n",
              elapsedMs, lineMs, onDevice->replies, quantisationMs);
  EXPECT_EQ(LastRow(), 1100);  // two records in five are test series of four rows
  EXPECT_LE(elapsedMs, 1.10 * lineMs) << "even with the clock's rounding";
}

// The lone CR before the counters is answered too, so one answer is still on its way when the
// single requests that follow (a plain instrument's customers, a Plus instrument's inspectors)
// begin. A drain lasts only until the next 100 ms tick, which may come before that answer. The
// number of fuel names read before moves the counters against the tick; whatever the phase, each
// customer and inspector must get its own reply.
class TickPhaseTest : public FamilyBOperationsTest, public ::testing::WithParamInterface<int> {
 protected:
  void ExpectOwnReplies(bool plus) {
    sim::FamilyBOptions o;
    o.plus = plus;
    o.recordCount = 3;
    o.customerCount = 3;
    o.inspectorCount = 3;
    o.fuelCount = GetParam();
    Connect(o);
    onDevice->pace = true;
    EXPECT_EQ(Transfer(), Outcome::Done) << ::testing::PrintToString(desk.errors);
    EXPECT_EQ(Gathered().instrument.StoredCustomers, 3);
    // A plain instrument's customer numbers keep their blanks.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(TrimBlanks(Gathered().instrument.CustomerTable[i + 1].fields[0]), model->customers[i].fields[0])
          << "customer " << i;
    for (int j = 0; plus && j < 3; ++j)
      EXPECT_EQ(Gathered().instrument.InspectorTable[j + 1].fields[1], model->inspectors[j].fields[1]) << "inspector " << j;
  }
};

TEST_P(TickPhaseTest, EachCustomerOfAPlainInstrumentGetsItsOwnReply) { ExpectOwnReplies(false); }
TEST_P(TickPhaseTest, EachCustomerAndInspectorOfAPlusInstrumentGetsItsOwnReply) { ExpectOwnReplies(true); }

INSTANTIATE_TEST_SUITE_P(FuelCounts, TickPhaseTest, ::testing::Range(1, 17));

}  // namespace
}  // namespace zemat::family_b
