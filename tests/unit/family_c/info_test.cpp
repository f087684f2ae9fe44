// The info sequence against the simulated instrument over a real direct session.
#include <gtest/gtest.h>

#include "session_bench.h"

namespace zemat::family_c {
namespace {

using testing::SessionBench;

// The assert pins the model's counters reply so the labels below can be traced: 00012 gives 12
// measurements, 00003 gives 3 used, 00000 gives extra 0, and 00002 gives 2 inspectors.
TEST(FamilyCInfo, ShowsIdentityAndCountersAndKeepsTheModel) {
  SessionBench b;
  b.model.identity.extendedCustomers = true;
  for (int i = 0; i < 12; ++i) b.model.AddHeaderOnly({});
  b.model.customers.resize(3);
  b.model.inspectors.resize(2);
  ASSERT_EQ(b.model.Answer("R301"), "00012000030000000002 1");
  // The model's log is cleared so that only the session's own requests are in it.
  b.model.received.clear();

  EXPECT_TRUE(b.Info());
  // The full info sequence, sent once each except the repeated first request.
  EXPECT_EQ(b.device.lines, (std::vector<std::string>{"R001", "R001", "R004", "R002", "R301", "R402", "R005"}));
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Unit), "WL9100");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::SerialNo), "C-004711");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Version), "V2.10");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Measurements), "12");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Used), "3");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Extra), "0");
  EXPECT_EQ(b.context.instrument.InspectorCount, 2);
  EXPECT_EQ(b.context.instrument.SerialText, "C-004711");
  EXPECT_EQ(b.context.instrument.FuelCount, 16);
  EXPECT_TRUE(b.desk.errors.empty());
  EXPECT_FALSE(b.device.isOpen);
  EXPECT_FALSE(b.desk.busy());
}

TEST(FamilyCInfo, ModelCodeAndFuelCountFollowTheInstrument) {
  struct Case {
    int modelNumber;
    int fuels;
    int modelCode;
    int fuelCount;
  };
  // Models 14 and 12 get model code 4 and model 13 gets −1. The fuel count follows the instrument
  // but is capped at 16 (20 → 16). ModelCode starts at 99, so each case shows it is rewritten.
  const Case cases[] = {{14, 16, 4, 16}, {12, 3, 4, 3}, {13, 20, -1, 16}, {0, 0, -1, 0}};
  for (const Case& c : cases) {
    SessionBench b;
    b.model.identity.modelNumber = c.modelNumber;
    b.model.fuelNames.resize(static_cast<size_t>(c.fuels), "x");
    b.context.instrument.ModelCode = 99;
    EXPECT_TRUE(b.Info());
    EXPECT_EQ(b.context.instrument.ModelCode, c.modelCode) << c.modelNumber;
    EXPECT_EQ(b.context.instrument.FuelCount, c.fuelCount) << c.fuels;
  }
}

// Losing the first reply stops the sequence after one line. ModelCode is reset to −1 and the unit
// label shows "-".
TEST(FamilyCInfo, LostFirstReplyEndsTheInfoWithoutSendingMore) {
  SessionBench b;
  b.silentFor = {"R001"};
  b.context.instrument.ModelCode = 4;
  EXPECT_FALSE(b.Info());
  EXPECT_EQ(b.device.lines, (std::vector<std::string>{"R001"}));
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Communication error"}));
  EXPECT_EQ(b.context.instrument.ModelCode, -1);
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Unit), "-");
  EXPECT_FALSE(b.device.isOpen);
  EXPECT_FALSE(b.desk.busy());
}

// Labels filled before the lost reply keep their values, and only the unanswered ones show "-".
TEST(FamilyCInfo, LostSerialReplyKeepsTheLabelsAlreadyFilled) {
  SessionBench b;
  b.silentFor = {"R004"};
  EXPECT_FALSE(b.Info());
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Unit), "WL9100");
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::SerialNo), "-");
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Communication error"}));
}

// With both cables present, the session opens the family C port (7), not port 5.
TEST(FamilyCInfo, WithAFamilyBCableAlsoPluggedInItReachesItsOwnInstrument) {
  SessionBench b;
  b.familyBPort = 5;
  EXPECT_TRUE(b.Info());
  EXPECT_EQ(b.device.lastOpenedPort, 7);
  EXPECT_TRUE(b.desk.errors.empty());
}

// With only the family B cable present, no port is opened and nothing is sent. The error names the
// wrong cable before the generic communication error.
TEST(FamilyCInfo, AFamilyBCableAloneIsNamedAndNotOpened) {
  SessionBench b;
  b.familyBPort = 5;
  b.familyCPort = 0;
  EXPECT_FALSE(b.Info());
  EXPECT_TRUE(b.device.lines.empty());
  EXPECT_EQ(b.device.opens, 0);
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"No WL6100/WL9100 found (an RZ470 cable is connected)",
                                                     "Communication error"}));
  EXPECT_FALSE(b.desk.busy());
}

TEST(FamilyCClear, ErasesItsOwnInstrumentAndShowsTheEmptiedCountersOnItsPage) {
  SessionBench b;
  b.familyBPort = 5;  // plugged in too: it must not be the one erased
  for (int i = 0; i < 4; ++i) b.model.AddHeaderOnly({});
  // Each of the two clearing commands is preceded by a first request and followed by a full info
  // sequence. The clear goes to port 7, not the family B port, and the page then shows 0
  // measurements.
  EXPECT_EQ(ClearInstrumentMemory(b.context, &RunInfo), Outcome::Done);
  const std::vector<std::string> info = {"R001", "R001", "R004", "R002", "R301", "R402", "R005"};
  std::vector<std::string> expected = {"R001", "V426671932083"};
  expected.insert(expected.end(), info.begin(), info.end());
  expected.insert(expected.end(), {"R001", "I798898563904"});
  expected.insert(expected.end(), info.begin(), info.end());
  EXPECT_EQ(b.device.lines, expected);
  EXPECT_EQ(b.device.lastOpenedPort, 7);
  EXPECT_EQ(b.desk.Label(Family::C, ValueLabel::Measurements), "0");
}

TEST(FamilyCInfo, NoCableShowsInstrumentNotFoundThenCommunicationError) {
  SessionBench b;
  b.familyCPort = 0;
  EXPECT_FALSE(b.Info());
  // With no cable at all, "Instrument not found" comes before the communication error.
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Instrument not found", "Communication error"}));
  EXPECT_FALSE(b.desk.busy());
}

}  // namespace
}  // namespace zemat::family_c
