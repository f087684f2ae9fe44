/*
 * Tests reading a family B instrument's identity and counters: each case connects a simulated
 * instrument, runs ReadInstrumentInfo on the fixture's session context, then checks the lines
 * sent, the desk's labels and errors, and the InstrumentState it filled. Failure cases lose one
 * chosen reply, remove every cable, or offer only the other family's cable. Each of those expects
 * "Communication error" as the last error reported, and the fixture's TearDown checks that the
 * cursor and port are released on every path.
 */
#include "operations_fixture.h"

namespace zemat::family_b {
namespace {

using InfoTest = FamilyBOperationsTest;

// A full exchange sends exactly InfoLines(), with R001 twice, and the counters appear on the desk
// as plain decimal text.
TEST_F(InfoTest, ShowsIdentityAndCountersOfTheInstrument) {
  sim::FamilyBOptions o;
  o.recordCount = 12;
  o.customerCount = 3;
  o.extraRecords = 140;
  o.fuelCount = 20;
  Connect(o);
  EXPECT_TRUE(ReadInstrumentInfo(C()));
  EXPECT_FALSE(Instrument().InfoFailed);
  EXPECT_EQ(device.lines, InfoLines());
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Unit), "RZ470");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::SerialNo), "47012345");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Version), "V2.10");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Measurements), "12");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Used), "3");
  EXPECT_EQ(desk.Label(Family::B, ValueLabel::Extra), "140");
  EXPECT_EQ(Instrument().InspectorCount, 2);
  EXPECT_EQ(Instrument().FuelCount, 16);
  EXPECT_EQ(Instrument().SerialText, "47012345");
  EXPECT_FALSE(Instrument().PlusProtocol);
  EXPECT_TRUE(desk.errors.empty());
}

// PlusProtocol depends only on W3071's reply. Case, a trailing blank and an empty reply all count
// as not Plus, yet the read still succeeds in every case.
TEST_F(InfoTest, OnlyAnExactOkMeansPlus) {
  const std::pair<const char*, bool> cases[] = {{"OK", true}, {"ok", false}, {"OK ", false}, {"", false}};
  for (const auto& [answer, plus] : cases) {
    SCOPED_TRACE(answer);
    Connect({});
    // Connect made ModelOnDevice claim device.onLine, so assigning it afterwards bypasses the
    // model: every other line gets "1" with no delay.
    device.onLine = [answer = std::string(answer)](const std::string& line) {
      return std::vector<testing::ScriptedReply>{{(line == "W3071" ? answer : "1") + "\r", 0}};
    };
    EXPECT_TRUE(ReadInstrumentInfo(C()));
    EXPECT_EQ(Instrument().PlusProtocol, plus);
  }
}

// Lines up to and including the lost one are sent, but none after, except that a lost W3071 reply
// is noticed only at R402. Unit stays "RZ470" in every case, while the serial label shows "-" when
// R004's reply is lost.
TEST_F(InfoTest, LostReplyStopsWhereTheInfoNeedsIt) {
  const struct {
    const char* lost;
    std::vector<std::string> lines;
    const char* serialLabel;
    const char* measurementsLabel;
  } cases[] = {
      {"R004", {"R001", "R001", "R004"}, "-", "-"},
      // A lost data-format reply is noticed only at "R402": nothing more is sent, counters read 0.
      {"W3071", {"R001", "R001", "R004", "R002", "W3071"}, "47012345", "0"},
      {"R402", {"R001", "R001", "R004", "R002", "W3071", "R301", "R402"}, "47012345", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lost);
    // desk and device outlive Connect, so they are cleared to keep each case's lines, labels and
    // errors its own.
    desk.labels.clear();
    desk.errors.clear();
    device.lines.clear();
    Connect({});
    onDevice->loseReply = [lost = std::string(c.lost)](const std::string& line) { return line == lost; };
    EXPECT_FALSE(ReadInstrumentInfo(C()));
    EXPECT_TRUE(Instrument().InfoFailed);
    EXPECT_EQ(device.lines, c.lines);
    EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
    EXPECT_EQ(desk.Label(Family::B, ValueLabel::Unit), "RZ470");
    EXPECT_EQ(desk.Label(Family::B, ValueLabel::SerialNo), c.serialLabel);
    EXPECT_EQ(desk.Label(Family::B, ValueLabel::Measurements), c.measurementsLabel);
  }
}

TEST_F(InfoTest, NoCableReportsInstrumentNotFoundThenCommunicationError) {
  cables.clear();
  Connect({});
  EXPECT_FALSE(ReadInstrumentInfo(C()));
  EXPECT_TRUE(Instrument().InfoFailed);
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Instrument not found", "Communication error"}));
  EXPECT_EQ(desk.errorTexts.front(),
            "Instrument not found\nThe instrument's USB cable is not connected: plug it in and try again.");
}

// The port is never opened and nothing is written, and the first error names the other family's
// instruments.
TEST_F(InfoTest, AFamilyCCableIsNeitherOpenedNorTakenForAFamilyBInstrument) {
  cables = {{"8310", 8}};
  Connect({});
  EXPECT_FALSE(ReadInstrumentInfo(C()));
  EXPECT_TRUE(device.lines.empty());
  EXPECT_EQ(device.opens, 0);
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"No RZ470 found (a WL6100/WL9100 cable is connected)",
                                                   "Communication error"}));
}

TEST_F(InfoTest, ALostReplySaysToCheckTheCableAndTheInstrument) {
  Connect({});
  onDevice->loseReply = [](const std::string& line) { return line == "R002"; };
  EXPECT_FALSE(ReadInstrumentInfo(C()));
  EXPECT_EQ(desk.errorTexts,
            std::vector<std::string>{"Communication error\nNo reply: check the cable and that the instrument is "
                                     "switched on."});
}

}  // namespace
}  // namespace zemat::family_b
