// "Execute Export": info, check and transfer against the simulated instrument, with the exact
// command sequences a plain and a Plus instrument see.
#include "operations_fixture.h"

namespace zemat::family_b {
namespace {

using ExportTest = FamilyBOperationsTest;

// Each caller picks plain or Plus; the counts are kept small so the full command sequence can be
// written out.
sim::FamilyBOptions ThreeRecordsTwoCustomers(bool plus) {
  sim::FamilyBOptions o;
  o.plus = plus;
  o.recordCount = 3;  // a type 2 record, a test series of three tests, a type 1 record
  o.customerCount = 2;
  o.inspectorCount = 2;
  o.fuelCount = 5;
  return o;
}

TEST_F(ExportTest, ADocumentThatCouldNotBeWrittenFailsTheOperation) {
  // The hand-off has told the user; the operation must not report success (the command line
  // would exit 0 with no document).
  Connect(ThreeRecordsTwoCustomers(false));
  // The fixture's document hand-off reports failure, while ExecuteExport still calls it once.
  documentWritten = false;
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(handOffs, 1);
}

TEST_F(ExportTest, PlainInstrumentCommandSequence) {
  Connect(ThreeRecordsTwoCustomers(false));
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  // Two info reads, then a check pass over all records, then the transfer: setup reads, fuel
  // names, counters, customers, and the records, each asked for twice.
  const auto expected = Join({
      InfoLines(),
      InfoLines(),
      Numbered("R302", 0, 2, 5),  // the check reads each record once
      {"R001", "R001", "R004", "R002", "W3071", "R402"},
      Numbered("R401", 1, 5, 2),
      {"", "R301", "R301"},       // a lone CR, then the counters twice
      Numbered("R303", 0, 1, 5),  // each after a drain
      Numbered("R302", 0, 0, 5, 2),
      Numbered("R302", 1, 1, 5, 2),
      {"R305    1", "R305    1"},
      Numbered("R302", 2, 2, 5, 2),
  });
  EXPECT_EQ(device.lines, expected);
  EXPECT_EQ(handOffs, 1);
  EXPECT_TRUE(desk.errors.empty());
  // Six data rows: one for the type 2 record, four for the series (three tests and their average)
  // and one for the type 1 record.
  EXPECT_EQ(LastRow(), 6);
  EXPECT_NE(EventIndex("Activity:   6 Prepare records"), -1);
  // A plain instrument sends no R306 reads, so no inspectors are stored even though the simulator
  // holds two.
  EXPECT_EQ(Gathered().instrument.StoredCustomers, 2);
  EXPECT_EQ(Gathered().instrument.StoredInspectors, 0);
  EXPECT_EQ(Gathered().instrument.FuelNames[1], "Gasolio");
  // After the transfer the port is back at 9600.
  EXPECT_EQ(session->Port().BaudRate, 9600);
  // Row 2 is the first test of the series, stored for customer 1.
  EXPECT_EQ(readout.grid.Cell(0, 2), "Pr.1");
  // A plain instrument's customer name keeps its padding to 16 characters, unlike the Plus one
  // checked at the end of the next test.
  EXPECT_EQ(readout.grid.Cell(2, 2), "CUST-1000       ");
  EXPECT_EQ(readout.grid.Cell(0, 5), "Med.");
  EXPECT_EQ(readout.grid.Cell(1, 6), "47012345");
}

// The counters are asked twice after a lone CR that is answered too, so their second answer is
// still on its way when the first customer is asked; coming late (well within the time-out), it
// must not be taken for that customer. Likewise the last customer's second answer before the
// inspectors of a Plus instrument.
TEST_F(ExportTest, TheCountersSecondAnswerComingLateIsNotTakenForACustomer) {
  Connect(ThreeRecordsTwoCustomers(false));
  int counters = 0;
  // Only the fourth R301 of the whole export is delayed, by 400; the others answer at once.
  onDevice->lateBy = [&](const std::string& line) -> int64_t { return line == "R301" && ++counters == 4 ? 400 : 0; };
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  EXPECT_EQ(counters, 4);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(Gathered().instrument.StoredCustomers, 2);
  // Customer 1 still holds its real name, so the late counter reply was dropped, not stored as a
  // customer.
  EXPECT_EQ(readout.grid.Cell(2, 2), "CUST-1000       ");
}

TEST_F(ExportTest, TheLastCustomersSecondAnswerComingLateIsNotTakenForAnInspector) {
  Connect(ThreeRecordsTwoCustomers(true));
  int asked = 0;
  // "R30340001" is part 4 of customer index 1, the last customer; the second of its two askings is
  // the delayed one.
  onDevice->lateBy = [&](const std::string& line) -> int64_t { return line == "R30340001" && ++asked == 2 ? 400 : 0; };
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(Gathered().instrument.StoredInspectors, 2);
  EXPECT_EQ(Gathered().instrument.InspectorTable[1].fields[1], "Inspector 1");
  EXPECT_EQ(Gathered().instrument.InspectorTable[2].fields[1], "Inspector 2");
}

TEST_F(ExportTest, PlusInstrumentCommandSequence) {
  Connect(ThreeRecordsTwoCustomers(true));
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  std::vector<std::string> customers;
  for (int i = 0; i <= 1; ++i)
    for (int part = 1; part <= 4; ++part)
      for (int t = 0; t < 2; ++t) customers.push_back("R303" + std::to_string(part) + IntToStrZero(i, 4));
  const auto expected = Join({
      InfoLines(),
      InfoLines(),
      Numbered("R302", 0, 2, 5),
      {"R001", "R001", "R004", "R002", "W3071", "W9521", "", "", "R402"},
      Numbered("R401", 1, 5, 2),
      {"", "R301", "R301"},
      customers,
      Numbered("R306", 0, 1, 5),
      Numbered("R302", 0, 0, 5, 2),
      Numbered("R302", 1, 1, 5, 2),
      {"R305    1", "R305    1"},
      Numbered("R302", 2, 2, 5, 2),
  });
  EXPECT_EQ(device.lines, expected);
  // Confirms the speed change was applied on both sides before the fast part of the transfer.
  EXPECT_EQ(onDevice->lostLines, 0) << "every command reached the instrument at its own speed";
  // The last settings applied to the port during the export used 115200.
  EXPECT_EQ(device.appliedLines.back().baudRate, 115200u);
  EXPECT_EQ(session->Port().BaudRate, 9600) << "the next operation opens at the cable's speed";
  EXPECT_EQ(handOffs, 1);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(LastRow(), 6);
  // Table slot i + 1 holds customer i; all 20 fields must match what the simulator stores.
  for (int i = 0; i < 2; ++i)
    for (int f = 0; f < 20; ++f)
      EXPECT_EQ(Gathered().instrument.CustomerTable[i + 1].fields[f], model->customers[i].fields[f]) << i << " field " << f;
  EXPECT_EQ(Gathered().instrument.StoredInspectors, 2);
  EXPECT_EQ(Gathered().instrument.InspectorTable[1].fields[1], "Inspector 1") << "each inspector slot holds its own reply";
  EXPECT_EQ(Gathered().instrument.InspectorTable[2].fields[1], "Inspector 2");
  // Plus customer names arrive without the padding a plain instrument gives.
  EXPECT_EQ(readout.grid.Cell(2, 2), "CUST-1000");
}

TEST_F(ExportTest, ProgressAndStatusTexts) {
  Connect(ThreeRecordsTwoCustomers(true));
  ExecuteExport();
  const std::vector<std::string> statusOrder = {
      "Activity: Check measurement data", "Activity: Open Comport", "Activity: Get information",
      "Activity: Change data speed",      "Activity: Get Fuel",     "Activity: Get main",
      "Activity: Get customer data",      "Activity: Inspector table", "Activity:   6 Prepare records",
      "HidePopup",                        "Activity: -",            "HandOff",
  };
  // Each status is searched for after the one before it, so a status found out of order fails the
  // assertion.
  int last = -1;
  for (const auto& e : statusOrder) {
    last = EventIndex(e, last);
    ASSERT_NE(last, -1) << e << " missing or out of order";
  }
  EXPECT_NE(EventIndex("ShowPopup: Read Database (cancel)"), -1) << "the read can be cancelled";
  EXPECT_NE(EventIndex("PopupText: Read fuel text"), -1);
  EXPECT_NE(EventIndex("PopupRange: 17"), -1) << "5 fuels + 3 records + 2 customers + 2 inspectors + 5";
  // 5 fuels + 2 customers + 2 inspectors + 3 records = 12 steps.
  EXPECT_EQ(desk.popupPosition, 12) << "one step for each fuel, customer, inspector and record";
}

TEST_F(ExportTest, ImpossibleDateStopsBeforeTheTransfer) {
  sim::FamilyBOptions o = ThreeRecordsTwoCustomers(false);
  o.recordCount = 4;
  o.impossibleDate = true;
  Connect(o);
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  // The check reads all four records once and the transfer sends nothing after it.
  EXPECT_EQ(device.lines, Join({InfoLines(), InfoLines(), Numbered("R302", 0, 3, 5)}));
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Ung\xfcltiges Argument zum Codieren des Datums"});
  const int hide = EventIndex("HidePopup");
  const int dash = EventIndex("Activity: -");
  const int error = EventIndex("GeneralError: Ung\xfcltiges Argument zum Codieren des Datums");
  // Order: the popup closes, the status resets to "-", and only then does the error box appear.
  EXPECT_LT(hide, dash);
  EXPECT_LT(dash, error) << "the box comes after the check has closed popup and port";
  EXPECT_EQ(handOffs, 0);

  // The same memory without that record exports.
  model->records.pop_back();
  desk.errors.clear();
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(handOffs, 1);
}

TEST_F(ExportTest, RecordTimestampRejectsOnlyDaysTheMonthLacks) {
  const struct {
    const char* record;
    bool valid;
  } cases[] = {
      {"0212604311200", false}, {"0212602301200", false}, {"0212502291200", false}, {"0212402291200", true},
      {"0210002291200", true},  {"0212604301200", true},  {"0219913329999", true},  {"", true},
      {"02126xx31", true},      {"021260631", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordTimestamp(c.record).has_value(), c.valid) << c.record;
  const auto t = RecordTimestamp("0219913329999");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year, 2099);
  EXPECT_EQ(t->month, 12);
  EXPECT_EQ(t->day, 31);
  EXPECT_EQ(t->hour, 23);
  EXPECT_EQ(t->minute, 59);
}

TEST_F(ExportTest, EmptyMemoryHandsOffTheHeadingsOnly) {
  sim::FamilyBOptions o;
  o.recordCount = 0;
  Connect(o);
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  // An empty memory still ends Done: the message is shown before the hand-off, not in place of it.
  EXPECT_EQ(desk.errors, std::vector<std::string>{"No data in instrument"});
  EXPECT_LT(EventIndex("Error: No data in instrument"), EventIndex("HandOff"));
  EXPECT_EQ(LastRow(), 0);
  // The headings handed off for an empty memory are the Italian ones.
  EXPECT_EQ(readout.grid.Cell(0, 0), "Prova");
  EXPECT_EQ(readout.grid.Cell(1, 0), "N.matricola");
}

TEST_F(ExportTest, LostReplyInTheCheckStopsTheExport) {
  Connect(ThreeRecordsTwoCustomers(false));
  // The first record read of the check is lost, so the check stops at once.
  onDevice->loseReply = [](const std::string& line) { return line == "R30200001"; };
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
  EXPECT_EQ(device.lines.back(), "R30200001") << "the rest of the check sends nothing";
  EXPECT_EQ(handOffs, 0);
}

TEST_F(ExportTest, LostReplyAmongTheRecordsKeepsTheRowsButDoesNotExport) {
  Connect(ThreeRecordsTwoCustomers(false));
  int seen = 0;
  // The check asks for record 2 once, so its second asking, the one lost, belongs to the transfer.
  onDevice->loseReply = [&seen](const std::string& line) { return line == "R30200002" && ++seen == 2; };
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
  EXPECT_LT(EventIndex("HidePopup"), EventIndex("Error: Communication error"));
  // Records 0 and 1 give rows 1 to 5 (one ordinary row, then three series tests and their
  // average).
  EXPECT_EQ(LastRow(), 5) << "the rows of the first two records stay";
  EXPECT_EQ(handOffs, 0);
}

TEST_F(ExportTest, LostReplyAmongTheCustomersStopsTheTransferAtOnce) {
  Connect(ThreeRecordsTwoCustomers(false));
  // The first customer's only asking is lost, before any record row is written.
  onDevice->loseReply = [](const std::string& line) { return line == "R30300000"; };
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(device.lines.back(), "R30300000");
  EXPECT_EQ(LastRow(), 0);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
}

TEST_F(ExportTest, RefusedHighSpeedEndsWithInitErrorAndNoExport) {
  // The simulated port refuses any settings at 115200, so the speed change of a Plus instrument
  // fails.
  Connect(ThreeRecordsTwoCustomers(true), [](const Dcb& b) { return b.baudRate == 115200; });
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Init Error", "Communication error"}));
  // The R402 reads come only from the two info reads, since the transfer stops before its own.
  EXPECT_EQ(CountLines("R402"), 2u) << "only the two infos asked for the fuel table";
  EXPECT_EQ(handOffs, 0);
  // Even after the refused speed the port is left at its cable's 9600.
  EXPECT_EQ(session->Port().BaudRate, 9600);
}

TEST_F(ExportTest, MoreCustomersAndInspectorsThanTheTablesHoldStopAtTheLastSlot) {
  sim::FamilyBOptions o;
  o.plus = true;
  o.recordCount = 1;
  o.customerCount = 515;
  o.inspectorCount = 18;
  o.fuelCount = 2;
  Connect(o);
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  // Part 1 of each of the 512 customers that fit is asked twice; customers 513 to 515 are never
  // asked.
  EXPECT_EQ(CountLines("R3031"), 2u * 512);
  EXPECT_EQ(CountLines("R306"), 16u);
  EXPECT_EQ(Gathered().instrument.StoredCustomers, 512);
  EXPECT_EQ(Gathered().instrument.StoredInspectors, 16);
  // Slot 512 holds customer index 511, whose name counts on from CUST-1000 to CUST-1511.
  EXPECT_EQ(Gathered().instrument.CustomerTable[512].fields[0], "CUST-1511");
  // 2 fuels + 515 customers + 18 inspectors + 1 record = 536: entries past the table still count
  // as progress.
  EXPECT_EQ(desk.popupPosition, 2 + 515 + 18 + 1) << "every entry counts for the progress";
  EXPECT_EQ(handOffs, 1);
}

// ---- The fast Plus export: no check pass; the transfer checks each date as it reads it ----

TEST_F(ExportTest, FastExportLeavesOutTheCheckPassAndNothingElse) {
  for (const bool plus : {false, true}) {
    SCOPED_TRACE(plus ? "Plus" : "plain");
    // Each loop run reconnects, so the plain and Plus runs start from fresh simulators.
    Connect(ThreeRecordsTwoCustomers(plus));
    device.lines.clear();
    EXPECT_EQ(ExecuteExport(), Outcome::Done);
    const std::vector<std::string> usual = device.lines;
    const Readout usualReadout = readout;
    device.lines.clear();
    settings.FastPlusExport = true;
    EXPECT_EQ(ExecuteExport(), Outcome::Done);
    settings.FastPlusExport = false;
    // The default runs info, info again and one read of every record before the transfer.
    const size_t checkPass = 2 * InfoLines().size() + 3;
    ASSERT_GT(usual.size(), checkPass);
    // The fast run keeps only the first info read and then sends exactly the usual transfer lines.
    EXPECT_EQ(device.lines, Join({InfoLines(), std::vector<std::string>(usual.begin() + checkPass, usual.end())}));
    EXPECT_TRUE(desk.errors.empty());
    EXPECT_EQ(handOffs, 2);
    EXPECT_EQ(readout.grid.RowCount(), usualReadout.grid.RowCount());
    for (int r = 0; r < readout.grid.RowCount(); ++r)
      for (int col = 0; col < readout.grid.ColCount(); ++col)
        EXPECT_EQ(readout.grid.Cell(col, r), usualReadout.grid.Cell(col, r)) << r << "," << col;
    // Reset so the next loop run can count its own two hand-offs.
    handOffs = 0;
  }
}

TEST_F(ExportTest, FastExportStopsAtAnImpossibleDateWithTheSameMessageAndNoDocument) {
  sim::FamilyBOptions o = ThreeRecordsTwoCustomers(true);
  o.recordCount = 4;  // the last is dated 31 April
  o.impossibleDate = true;
  Connect(o);
  settings.FastPlusExport = true;
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Ung\xfcltiges Argument zum Codieren des Datums"});
  EXPECT_EQ(CountLines("R302"), 2u * 4) << "every record read once, by the transfer";
  // R30200003 is the fourth record, dated 31 April; nothing is sent after it.
  EXPECT_EQ(device.lines.back(), "R30200003") << "nothing asked after the record that stops the read";
  const int hide = EventIndex("HidePopup");
  // The dash is searched for after the popup closes, so an earlier dash status cannot satisfy the
  // order check.
  const int dash = EventIndex("Activity: -", hide);
  const int error = EventIndex("GeneralError: Ung\xfcltiges Argument zum Codieren des Datums");
  EXPECT_NE(hide, -1);
  EXPECT_LT(dash, error) << "the box comes after popup and port are closed";
  EXPECT_EQ(EventIndex("Activity:   6 Prepare records"), -1);
  EXPECT_EQ(readout.completeness.read, 0) << "nothing of the read may become a document";
  EXPECT_EQ(LastRow(), 0) << "no record was decoded";
  EXPECT_EQ(handOffs, 0);
  EXPECT_EQ(session->Port().BaudRate, 9600) << "the cable's own speed for the next operation";

  // The same memory without that record exports.
  model->records.pop_back();
  desk.errors.clear();
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(handOffs, 1);
}

TEST_F(ExportTest, FastExportStillEndsALostReplyInCommunicationError) {
  Connect(ThreeRecordsTwoCustomers(true));
  settings.FastPlusExport = true;
  int seen = 0;
  // A fast export has no check pass, so the second asking of record 1 is the transfer's.
  onDevice->loseReply = [&seen](const std::string& line) { return line == "R30200001" && ++seen == 2; };
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Communication error"});
  EXPECT_EQ(device.lines.back(), "R30200001");
  EXPECT_EQ(handOffs, 0);
}

TEST_F(ExportTest, FastExportOfAnEmptyMemorySaysSoAndHandsOffTheHeadings) {
  sim::FamilyBOptions o;
  o.recordCount = 0;
  Connect(o);
  settings.FastPlusExport = true;
  EXPECT_EQ(ExecuteExport(), Outcome::Done);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"No data in instrument"});
  // In a fast export the empty memory is reported before the comport is opened for the transfer.
  EXPECT_LT(EventIndex("Error: No data in instrument"), EventIndex("Activity: Open Comport"));
  EXPECT_EQ(LastRow(), 0);
  EXPECT_EQ(readout.grid.Cell(0, 0), "Prova");
}

TEST_F(ExportTest, FastExportWithAFamilyCCableAloneSendsNothing) {
  cables = {{"8310", 8}};
  Connect({});
  settings.FastPlusExport = true;
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_TRUE(device.lines.empty());
  // The family C cable is named in its own message, ahead of the general communication error.
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"No RZ470 found (a WL6100/WL9100 cable is connected)",
                                                   "Communication error"}));
  EXPECT_EQ(handOffs, 0);
}

TEST_F(ExportTest, AFamilyCCableAloneIsNamedAndNothingIsSentToIt) {
  cables = {{"8310", 8}};
  Connect({});
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_TRUE(device.lines.empty());
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"No RZ470 found (a WL6100/WL9100 cable is connected)",
                                                   "Communication error"}));
  EXPECT_EQ(handOffs, 0);
}

TEST_F(ExportTest, NoCableReportsAndStops) {
  cables.clear();
  Connect({});
  EXPECT_EQ(ExecuteExport(), Outcome::Failed);
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Instrument not found", "Communication error"}));
}

TEST_F(ExportTest, CancelInAPlusTransferStopsWithinOneExchangeAndKeepsWhatWasRead) {
  sim::FamilyBOptions o = ThreeRecordsTwoCustomers(true);
  o.recordCount = 200;
  Connect(o);
  size_t linesAtCancel = 0;
  int transferReads = 0;
  // The hook never loses a reply; it only watches the lines to set the cancel.
  onDevice->loseReply = [&](const std::string& line) {
    // The check reads record 50 once, the transfer twice: cancel at the transfer's first asking.
    if (line == "R30200050" && ++transferReads == 2) {
      desk.cancelNext = true;
      linesAtCancel = device.lines.size();
    }
    return false;
  };
  ExecuteExport();
  ASSERT_GT(linesAtCancel, 0u);
  // The cancel is honoured within one exchange: at most one more line follows it.
  EXPECT_LE(device.lines.size() - linesAtCancel, 1u) << "at most the exchange under way is finished";
  EXPECT_EQ(readout.completeness.state, Completeness::State::Cancelled);
  // Records 0 to 49 were read before record 50 was asked for, so 50 of the 200 count as read.
  EXPECT_EQ(readout.completeness.read, 50);
  EXPECT_EQ(readout.completeness.total, 200);
  EXPECT_TRUE(desk.errors.empty()) << "a cancel is no communication error";
  EXPECT_EQ(session->Port().BaudRate, 9600) << "the port is back at its cable's speed";
}

TEST_F(ExportTest, CancelInTheCheckTransfersNothing) {
  Connect(ThreeRecordsTwoCustomers(false));
  onDevice->loseReply = [this](const std::string& line) {
    // Cancelling at the first record of the check stops before the transfer starts.
    if (line == "R30200001") desk.cancelNext = true;
    return false;
  };
  ExecuteExport();
  EXPECT_EQ(readout.completeness.state, Completeness::State::Cancelled);
  EXPECT_EQ(readout.completeness.read, 0);
  EXPECT_EQ(CountLines("R30200002"), 0u);
  // W3071 is sent only by the two info reads; the transfer's own W3071 never goes out.
  EXPECT_EQ(CountLines("W3071"), 2u) << "only the two infos, no transfer";
  EXPECT_TRUE(desk.errors.empty());
}

}  // namespace
}  // namespace zemat::family_b
