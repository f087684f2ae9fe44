// The export sequence against the simulated instrument over a real direct session.
#include <gtest/gtest.h>

#include "session_bench.h"
#include "table/columns.h"
#include "table/catalogue.h"

namespace zemat::family_c {
namespace {

using namespace zemat::sim::family_c;
using testing::SessionBench;

// Readings shared by the single record and the test series average. Members left unset keep
// Measurement's defaults.
Measurement Typical() {
  Measurement v;
  v.flueTemp = 180.4;
  v.o2 = 4.5;
  v.no = 40;
  return v;
}

// Two customers, one inspector and one record of every kind.
void Fill(sim::FamilyCModel& m) {
  m.customers.push_back({"K-1", "Rossi", "INST-1", "INT-1", "PLANT-1"});
  m.customers.push_back({"K-2", "Verdi", "INST-2", "INT-2", "PLANT-2"});
  m.inspectors.push_back({"07", "Bianchi", "Servizi", "39100", "Bolzano", "0471"});
  RecordHeader h;
  // customerIndex is 1-based: the header-only record belongs to "K-1", and every later record
  // belongs to "K-2".
  h.customerIndex = 1;
  m.AddHeaderOnly(h);
  h.customerIndex = 2;
  h.fuel = 1;
  m.AddSingle(h, Typical());
  std::array<SubMeasurement, 3> subs{};
  subs[0].flueTemp = 181.0;
  // With factor 1.05 and a first NO of 40, the average row's NOx is expected as 40 × 1.05 = 42.
  m.AddTestSeries(h, Typical(), subs, 1.05, {40.0, 38.0, 41.0});
  m.AddDraft(h, 12.3);
}

class FamilyCExport : public ::testing::Test {
 protected:
  FamilyCExport() {
    Fill(b.model);
    // Nine columns are selected. At looks an entry up through the same LayOutColumns call as the
    // exporter, so the assertions follow the layout.
    b.Select({field::SerialNo, field::CustomerNo, field::DateTime, field::Fuel, field::TFlue, field::O2, field::NO,
              field::NOx, field::DraftCorr});
  }
  std::string At(int entry, int row) const {
    return b.readout.grid.Cell(LayOutColumns(b.settings.FieldSelected, b.model.identity.extendedCustomers).Of(entry), row);
  }
  SessionBench b;
};

TEST_F(FamilyCExport, ReadsEverythingInOrderAndHandsOff) {
  ASSERT_TRUE(b.Info());
  const size_t infoLines = b.device.lines.size();
  EXPECT_EQ(b.Export(), Outcome::Done);
  EXPECT_EQ(b.handOffs, 1);
  EXPECT_TRUE(b.desk.errors.empty());

  // The requests expected after the info: fuel names one by one, each customer part twice per
  // customer, one inspector, then each record twice. The NOx block and the sub-measurement blocks
  // follow the test series, which is record index 2.
  std::vector<std::string> expected = {"R001", "R001", "R004", "R002", "R005", "R1400", "R402"};
  // Fuel numbers are zero-padded to two digits: "R40101" through "R40116".
  for (int i = 1; i <= 16; ++i) expected.push_back("R401" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  expected.insert(expected.end(), {"R301", "R301"});
  // For customer indices 0 and 1, parts 1..4 are asked twice each, e.g. "R30310000", "R30310000",
  // "R30320000", and so on.
  for (int i = 0; i < 2; ++i)
    for (int part = 1; part <= 4; ++part)
      for (int twice = 0; twice < 2; ++twice) expected.push_back("R303" + std::to_string(part) + "000" + std::to_string(i));
  expected.push_back("R30600000");
  for (int k = 0; k < 4; ++k) {
    expected.push_back("R3020000" + std::to_string(k));
    expected.push_back("R3020000" + std::to_string(k));
    if (k == 2) expected.insert(expected.end(), {"R305    0", "R305    1"});  // NOx block, then sub-measurements
  }
  // SentFrom(infoLines) skips the lines the info sequence already sent, so only the export's own
  // traffic is compared.
  EXPECT_EQ(b.SentFrom(infoLines), expected);

  EXPECT_EQ(b.Events("Activity"),
            (std::vector<std::string>{"Open Comport", "Get information", "Get Fuel", "Get main", "Get customer data",
                                      "Inspector table", "  5 Prepare records", "-"}));
  EXPECT_EQ(b.Gathered().instrument.StoredCustomers, 2);
  EXPECT_EQ(b.Gathered().instrument.StoredInspectors, 1);
  EXPECT_EQ(b.Gathered().instrument.InspectorTable[1].fields[1], "Bianchi");
  EXPECT_EQ(b.Gathered().instrument.FuelNames[1], "Gasolio");
  EXPECT_EQ(b.readout.grid.Cell(0, 0), "Prova");
  // Without the extended customer format, column 2 carries an installation heading instead of the
  // customer block.
  EXPECT_EQ(b.readout.grid.Cell(2, 0), "Codice impianto") << "no customer block";

  // Rows: header only, single, test series (average and three sub-rows), corrected draft.
  ASSERT_EQ(b.LastRow(), 7);
  // Row 0 holds headings, so record rows start at 1.
  EXPECT_EQ(At(field::CustomerNo, 1), "K-1");
  EXPECT_EQ(At(field::SerialNo, 2), "C-004711");
  EXPECT_EQ(At(field::CustomerNo, 2), "K-2");
  // The fuel name keeps its padding to the English column width of 17.
  EXPECT_EQ(At(field::Fuel, 2), "Natural gas      ");  // language 4: English
  EXPECT_EQ(At(field::O2, 2), "4,5");
  EXPECT_EQ(b.readout.grid.Cell(0, 3), "Med.");
  // NOx of the average row: 40 × 1.05 = 42.
  EXPECT_EQ(At(field::NOx, 3), "42");
  EXPECT_EQ(b.readout.grid.Cell(0, 4), "Pr.1");
  EXPECT_EQ(At(field::TFlue, 4), "181,0");
  EXPECT_EQ(At(field::NO, 5), "38,0");
  EXPECT_EQ(b.readout.grid.Cell(0, 7), "Tir.corr.");
  EXPECT_EQ(At(field::DraftCorr, 7), "12,3");

  EXPECT_EQ(b.Events("ShowPopup"), (std::vector<std::string>{"Read Database (cancel)"}));
  EXPECT_EQ(b.Events("PopupText"), (std::vector<std::string>{"Read fuel text"}));
  // The second range ends at 28, which is 16 fuels + 4 records + 2 customers + 1 inspector + 5.
  EXPECT_EQ(b.Events("PopupRange"), (std::vector<std::string>{"5", "16", "5", "28"}));  // 16 + 4 + 2 + 1 + 5
  // The final position counts each fuel, customer, inspector and record once: 16 + 2 + 1 + 4 = 23.
  EXPECT_EQ(b.desk.popupPosition, 16 + 2 + 1 + 4);
  EXPECT_NE(std::find(b.desk.events.begin(), b.desk.events.end(), "HidePopup"), b.desk.events.end());
  EXPECT_FALSE(b.device.isOpen);
  EXPECT_FALSE(b.desk.busy());
}

TEST_F(FamilyCExport, ExtendedCustomerFormatFillsFourCustomerColumns) {
  b.model.identity.extendedCustomers = true;
  EXPECT_EQ(b.InfoAndExport(), Outcome::Done);
  EXPECT_EQ(b.readout.grid.Cell(2, 0), "Cliente") << "the customer block";
  const int col = LayOutColumns(b.settings.FieldSelected, true).Of(field::CustomerNo);
  EXPECT_EQ(col, 2);
  // In the extended layout, the CustomerNo column and the three columns after it hold the
  // customer's later fields, shown here for customer 2 on row 2.
  EXPECT_EQ(b.readout.grid.Cell(col, 2), "Verdi");
  EXPECT_EQ(b.readout.grid.Cell(col + 1, 2), "INST-2");
  EXPECT_EQ(b.readout.grid.Cell(col + 2, 2), "INT-2");
  EXPECT_EQ(b.readout.grid.Cell(col + 3, 2), "PLANT-2");
  EXPECT_EQ(At(field::DateTime, 2), "2612081403");
}

// The language reply picks the name column. "000" and the empty reply give the 19-wide name, "002"
// gives the 15-wide one, and "9" gives the English one. Each case builds its own bench because the
// reply belongs to the model's identity.
TEST_F(FamilyCExport, LanguageReplyChoosesTheFuelNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"000", "Erdgas             "}, {"002", "Metano         "}, {"9", "Natural gas      "}, {"", "Erdgas             "}};
  for (const auto& [reply, name] : cases) {
    SessionBench c;
    Fill(c.model);
    c.model.identity.languageReply = reply;
    c.Select({field::Fuel});
    EXPECT_EQ(c.InfoAndExport(), Outcome::Done);
    EXPECT_EQ(c.readout.grid.Cell(1, 2), name) << "'" << reply << "'";
  }
}

// Record index 1 never answers. The export fails without a hand-off, yet the header-only record
// read before it is still decoded into row 1.
TEST_F(FamilyCExport, LostRecordReplyStopsTheTrafficAndGivesNoHandOff) {
  b.silentFor = {"R30200001"};
  EXPECT_EQ(b.InfoAndExport(), Outcome::Failed);
  EXPECT_EQ(b.handOffs, 0);
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Communication error"}));
  ASSERT_FALSE(b.device.lines.empty());
  // The time-out ends the traffic: the unanswered request is the last line on the wire.
  EXPECT_EQ(b.device.lines.back(), "R30200001");  // nothing is sent after the time-out
  EXPECT_EQ(b.LastRow(), 1);                   // the records before it were decoded
  const auto activity = b.Events("Activity");
  ASSERT_FALSE(activity.empty());
  EXPECT_EQ(activity.back(), "-");
  EXPECT_NE(std::find(b.desk.events.begin(), b.desk.events.end(), "HidePopup"), b.desk.events.end());
  EXPECT_FALSE(b.device.isOpen);
  EXPECT_FALSE(b.desk.busy());
}

TEST_F(FamilyCExport, LostCustomerReplyLeavesTheCustomerLoopAndFails) {
  // When part 2 of customer 1 gets no answer, neither part 3 nor the inspector request is ever
  // sent.
  b.silentFor = {"R30320001"};
  EXPECT_EQ(b.InfoAndExport(), Outcome::Failed);
  EXPECT_EQ(b.handOffs, 0);
  EXPECT_FALSE(b.Sent("R30330001"));
  EXPECT_FALSE(b.Sent("R30600000"));
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Communication error"}));
}

TEST_F(FamilyCExport, FailedInfoSkipsTheExport) {
  b.silentFor = {"R002"};
  EXPECT_EQ(b.InfoAndExport(), Outcome::Failed);
  // A failed info means no record traffic: the record count request "R1400" is never sent.
  EXPECT_FALSE(b.Sent("R1400"));
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"Communication error"}));
  EXPECT_EQ(b.handOffs, 0);
}

TEST_F(FamilyCExport, AFamilyBCablePluggedInSinceTheInfoChangesNothing) {
  ASSERT_TRUE(b.Info());
  b.familyBPort = 5;
  EXPECT_EQ(b.Export(), Outcome::Done);
  // The export still opens port 7 even though a family B cable now sits on port 5.
  EXPECT_EQ(b.device.lastOpenedPort, 7);
  EXPECT_TRUE(b.desk.errors.empty());
}

TEST_F(FamilyCExport, ACableSwappedSinceTheInfoIsNoSuccess) {
  ASSERT_TRUE(b.Info());
  b.familyBPort = 5;  // the family C cable was replaced by a family B one
  b.familyCPort = 0;
  EXPECT_EQ(b.Export(), Outcome::Failed);
  EXPECT_EQ(b.handOffs, 0);
  EXPECT_EQ(b.desk.errors, (std::vector<std::string>{"No WL6100/WL9100 found (an RZ470 cable is connected)",
                                                     "Communication error"}));
  EXPECT_FALSE(b.desk.busy());
}

// Cancelling takes effect between exchanges. The flag is raised while record index 2 is asked for
// the first time, so the second asking is never sent, and the two records already read are kept
// and decoded.
TEST_F(FamilyCExport, CancelStopsBeforeTheNextExchangeAndKeepsTheRecordsRead) {
  ASSERT_TRUE(b.Info());
  // The wrapper captures a copy of the original handler and forwards every line to it, so the
  // model still answers.
  b.device.onLine = [this, answer = b.device.onLine](const std::string& line) {
    if (line == "R30200002") b.desk.cancelNext = true;
    return answer(line);
  };
  b.Export();
  EXPECT_EQ(b.readout.completeness.state, Completeness::State::Cancelled);
  EXPECT_EQ(b.readout.completeness.read, 2);
  EXPECT_EQ(b.device.lines.back(), "R30200002") << "its second asking is not sent";
  EXPECT_TRUE(b.desk.errors.empty());
  EXPECT_EQ(b.LastRow(), 2) << "the records read are decoded";
  EXPECT_FALSE(b.device.isOpen);
}

// The tables hold 512 customers and 16 inspectors. Requests stop at customer index 511 and
// inspector index 15, although the instrument reports 513 and 17.
TEST_F(FamilyCExport, CountsBeyondTheTablesReadOnlyWhatTheTablesHold) {
  b.model.customers.resize(513, {"K", "N", "I", "V", "P"});
  b.model.inspectors.resize(17, {"01", "X", "", "", "", ""});
  EXPECT_EQ(b.InfoAndExport(), Outcome::Done);
  EXPECT_EQ(b.Gathered().instrument.StoredCustomers, 512);
  EXPECT_EQ(b.Gathered().instrument.StoredInspectors, 16);
  EXPECT_TRUE(b.Sent("R30340511"));
  EXPECT_FALSE(b.Sent("R30310512"));
  EXPECT_TRUE(b.Sent("R30600015"));
  EXPECT_FALSE(b.Sent("R30600016"));
  // The progress still counts every entry the instrument reported.
  EXPECT_EQ(b.desk.popupPosition, 16 + 513 + 17 + 4);
}

}  // namespace
}  // namespace zemat::family_c
