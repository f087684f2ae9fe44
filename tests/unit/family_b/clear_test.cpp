/*
 * Checks ClearInstrumentMemory against the simulated family B instrument of FamilyBOperationsTest.
 * The operation erases the measurements, refreshes the instrument info through the step it is
 * given, then erases the customers and refreshes again. A lost reply to the first erase stops
 * before the second is sent, while a lost reply to the second is reported after the first refresh
 * has run. A missing instrument or a family C cable fails without sending an erase command.
 */
#include "instruments/session_steps.h"

#include "operations_fixture.h"

namespace zemat::family_b {
namespace {

using ClearTest = FamilyBOperationsTest;

TEST_F(ClearTest, ErasesMeasurementsThenCustomersAndShowsTheEmptyCounters) {
  sim::FamilyBOptions o;
  o.recordCount = 7;
  o.customerCount = 4;
  Connect(o);
  // ReadInstrumentInfo is passed in as the refresh, which is why InfoLines() follows each erase in
  // the sent lines.
  EXPECT_EQ(ClearInstrumentMemory(C(), &ReadInstrumentInfo), Outcome::Done);
  EXPECT_EQ(device.lines, Join({{"R001", "V426671932083"}, InfoLines(), {"R001", "I798898563904"}, InfoLines()}));
  EXPECT_TRUE(desk.errors.empty());
  // The counters shown to the user come from the refresh after the erase, not from the erase
  // itself.
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Measurements), "0");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Used), "0");
  EXPECT_TRUE(model->records.empty());
  EXPECT_TRUE(model->customers.empty());
}

TEST_F(ClearTest, LostReplyToTheMeasurementClearNeverSendsTheCustomerClear) {
  Connect({});
  onDevice->loseReply = [](const std::string& line) { return line == "V426671932083"; };
  EXPECT_EQ(ClearInstrumentMemory(C(), &ReadInstrumentInfo), Outcome::Failed);
  EXPECT_EQ(device.lines, Join({{"R001", "V426671932083"}, InfoLines()}));
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
  EXPECT_TRUE(desk.infos.empty());
  // The customer memory is untouched, so the two customers of the default options remain.
  EXPECT_EQ(model->customers.size(), 2u);
}

TEST_F(ClearTest, LostReplyToTheCustomerClearIsReportedAfterTheFirstRefresh) {
  Connect({});
  onDevice->loseReply = [](const std::string& line) { return line == "I798898563904"; };
  EXPECT_EQ(ClearInstrumentMemory(C(), &ReadInstrumentInfo), Outcome::Failed);
  // The refresh after the lost customer-erase reply still runs before the failure is reported.
  EXPECT_EQ(device.lines, Join({{"R001", "V426671932083"}, InfoLines(), {"R001", "I798898563904"}, InfoLines()}));
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
  EXPECT_TRUE(desk.infos.empty());
}

TEST_F(ClearTest, NoInstrumentReportsTwice) {
  cables.clear();
  Connect({});
  EXPECT_EQ(ClearInstrumentMemory(C(), &ReadInstrumentInfo), Outcome::Failed);
  // Each of the two refreshes reports its own "Instrument not found" and "Communication error"
  // pair.
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Instrument not found", "Communication error", "Instrument not found",
                                                   "Communication error"}));
}

TEST_F(ClearTest, NeverErasesAFamilyCInstrumentOnItsCable) {
  cables = {{"8310", 8}};
  Connect({});
  // A family C instrument at its own speed: it would answer every line.
  device.onLine = [](const std::string&) { return std::vector<testing::ScriptedReply>{{"OK\r", 0}}; };
  EXPECT_EQ(ClearInstrumentMemory(C(), &ReadInstrumentInfo), Outcome::Failed);
  EXPECT_TRUE(device.lines.empty()) << "no erase command reaches another family's instrument";
  // The port is never opened for another family's instrument.
  EXPECT_EQ(device.opens, 0);
  EXPECT_TRUE(desk.infos.empty());
}

}  // namespace
}  // namespace zemat::family_b
