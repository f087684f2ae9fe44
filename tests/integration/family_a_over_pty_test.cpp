// The family A readout end to end: the real core and command line against the simulated QVR 310
// on a pseudo-terminal, in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/cp1252.h"
#include "instruments/family_a/database.h"
#include "support/sim_fixture.h"

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Export tests expect one hand-off, even when the read ended early.
void ExpectHandOffs(const TestDesk& desk, int count) { EXPECT_EQ(desk.handOffs, count); }

// Expands to an if statement. Each test creates its simulator first and then uses this as a
// statement.
#define SKIP_WITHOUT_SYSTEM_TRANSPORT()                                                          \
  if (!SystemTransportReachesSimulator()) {                                                      \
    GTEST_SKIP() << "the system serial transport of this build cannot open the simulator's port"; \
  }

TEST(FamilyAOverPty, InfoShowsIdentityAndCountersAndClosesThePort) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  // Closes are counted from before the command, so the wait below expects one more close than
  // this.
  const int closesBefore = qvr.Runner().PortCloses();
  const CliRun run = RunCli({"info", "--family", "a", "--settings", DataFile("family_a_settings.ini")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Unit QVR 310\nSer.Nr. KRYE-0123\nVersion V3.10\nCapacity records: 250\nUsed data records: 012\n"
            "Meas.data records: 007\n");
  EXPECT_TRUE(qvr.ReceivedLine("R1050010")) << "the older generation reads the identity block";
  EXPECT_TRUE(qvr.WaitForPortCloses(closesBefore + 1)) << "the simulator saw the program close the port";
}

TEST(FamilyAOverPty, InfoOfTheNewerGenerationAsksForTheSerialNumber) {
  auto setup = SimulatedQvr::DefaultSetup();
  setup.generation = sim::family_a::Generation::Newer;
  SimulatedQvr qvr(setup);
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  StationRig rig;
  // The newer generation needs this protocol switch on. The next test shows the default setting
  // fails.
  rig.station.settings.Vers23Protocol = true;
  EXPECT_EQ(rig.station.StartInfo(Family::A), Outcome::Done) << rig.desk.Errors();
  EXPECT_EQ(rig.desk.Labels().at(ValueLabel::SerialNo), "KRYE-0123");
  EXPECT_TRUE(qvr.ReceivedLine("XAPESMY598"));
  EXPECT_FALSE(qvr.ReceivedLine("R1050010"));
}

TEST(FamilyAOverPty, AProgramSetForTheOtherGenerationGetsACommunicationError) {
  auto setup = SimulatedQvr::DefaultSetup();
  setup.generation = sim::family_a::Generation::Newer;
  SimulatedQvr qvr(setup);
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  StationRig rig;  // set for the older generation
  EXPECT_EQ(rig.station.StartInfo(Family::A), Outcome::Failed);
  EXPECT_NE(rig.desk.Errors().find("Error QVR 310 communication"), std::string::npos);
}

TEST(FamilyAOverPty, ExportToCsvGivesTheExpectedDocument) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const std::string output = SimulatorFolders::Root() + "/readout.csv";
  const CliRun run = RunCli({"export", "--family", "a", "--format", "csv", "--output", output, "--settings",
                             DataFile("family_a_settings.ini")});
  EXPECT_EQ(run.status, 0) << run.err;
  // A name that ends in the format's extension in any letter case is written as given.
  EXPECT_NE(run.out.find("Exported to " + output + "\n"), std::string::npos) << run.out;
  // No uppercase-extension file may appear, because the given name was kept.
  EXPECT_FALSE(std::filesystem::exists(SimulatorFolders::Root() + "/readout.CSV"));
  ExpectSameBytes(ReadBytes(output), ReadBytes(DataFile("family_a_export.csv")));
}

TEST(FamilyAOverPty, EncodingUtf8GivesTheSameCsvInUtf8BehindAByteOrderMark) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const std::string output = SimulatorFolders::Root() + "/readout-utf8.csv";
  const CliRun run = RunCli({"export", "--family", "a", "--format", "csv", "--encoding", "UTF-8", "--output", output,
                             "--settings", DataFile("family_a_settings.ini")});
  EXPECT_EQ(run.status, 0) << run.err;
  // Expected bytes are the three-byte byte order mark followed by the reference CSV converted from
  // Windows-1252.
  ExpectSameBytes(ReadBytes(output), "\xEF\xBB\xBF" + Cp1252ToUtf8(ReadBytes(DataFile("family_a_export.csv"))));
  // An unsupported encoding name is a usage error, status 2.
  EXPECT_EQ(RunCli({"export", "--family", "a", "--format", "csv", "--encoding", "latin9", "--output", output}).status, 2);
}

#ifdef ZEMAT_WITH_XLSX
TEST(FamilyAOverPty, ExportToXlsxGivesAWorkbookWithNumbersAndDates) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const std::string output = SimulatorFolders::Root() + "/readout.xlsx";
  const CliRun run = RunCli({"export", "--family", "a", "--format", "xlsx", "--output", output, "--settings",
                             DataFile("family_a_settings.ini")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Exported to " + output + "\n"), std::string::npos) << run.out;
  ASSERT_EQ(ReadBytes(output).substr(0, 2), "PK") << "a zip package";
  // The first measurement of family_a_export.csv: "08.12.2026  14:03" and "21,5" as typed cells.
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    // Tries each interpreter until one has openpyxl. Without any, the cell check is skipped and
    // only the zip header is checked.
    if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) != 0) continue;
    // Reads D2 and F2 of the active sheet. The types compared show the date and the decimal were
    // written as values, not text.
    const std::string check = std::string(python) +
                              " -c 'import sys, openpyxl; s = openpyxl.load_workbook(sys.argv[1]).active; "
                              "sys.exit(0 if (str(s[\"D2\"].value), s[\"F2\"].value) == "
                              "(\"2026-12-08 14:03:00\", 21.5) else 1)' '" + output + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
    // One working interpreter is enough.
    break;
  }
}
#endif

#ifdef ZEMAT_WITH_PDF
// The program itself, without a display: the report is drawn offscreen.
TEST(FamilyAOverPty, ExportToPdfGivesAReportWithoutADisplay) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const std::string output = SimulatorFolders::Root() + "/readout.pdf";
  const std::string err = SimulatorFolders::Root() + "/pdf-stderr.txt";
  // env -u removes the display variables so Qt has no desktop to connect to.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                              ZEMAT_EXPORT_PROGRAM + " export --family a --format pdf --output '" + output +
                              "' --settings '" + DataFile("family_a_settings.ini") + "' >/dev/null 2>'" + err + "'";
  // stderr goes to a file so its text can be checked below and shown on failure.
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadBytes(err);
  // Progress only: no word from Qt about the missing desktop.
  for (const char* noise : {"QStandardPaths", "qt.", "QPainter", "platform"})
    EXPECT_EQ(ReadBytes(err).find(noise), std::string::npos) << ReadBytes(err);
  ASSERT_EQ(ReadBytes(output).substr(0, 5), "%PDF-");
  // Only the text check needs pdftotext; the PDF header was already checked.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string text = SimulatorFolders::Root() + "/readout.txt";
  ASSERT_EQ(std::system(("pdftotext '" + output + "' '" + text + "'").c_str()), 0);
  // The header and the first measurement of family_a_export.csv.
  for (const char* expected : {"QVR 310", "KRYE-0123", "Measurement 1", "08.12.2026", "14:03", "Oil EL", "145,2 C\xc2\xb0"})
    EXPECT_NE(ReadBytes(text).find(expected), std::string::npos) << expected;
}
#endif

TEST(FamilyAOverPty, ClearErasesTheDatabaseAndTheNextExportFindsItEmpty) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  // Without --yes nothing confirms, so the database keeps its 4 entries.
  const CliRun declined = RunCli({"clear", "--family", "a"});
  EXPECT_EQ(declined.status, 3);
  EXPECT_EQ(qvr.Database().size(), 4u) << "no confirmation, nothing erased";

  const CliRun cleared = RunCli({"clear", "--family", "a", "--yes"});
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_TRUE(qvr.Database().empty());
  EXPECT_NE(declined.err.find("QVR 310 KRYE-0123: 7 records stored, not archived. no (nobody to ask"),
            std::string::npos)
      << declined.err;
  // --yes reads the records into the archive before they are erased.
  const size_t read = cleared.err.find("Read and archive them before the memory is cleared? yes (--yes)\n");
  const size_t asked = cleared.err.find("Clear data memory in Instrument?\nQVR 310 KRYE-0123: 7 records stored, archived ");
  ASSERT_NE(read, std::string::npos) << cleared.err;
  ASSERT_NE(asked, std::string::npos) << cleared.err;
  EXPECT_LT(read, asked);
  EXPECT_NE(cleared.err.find("QVR 310 KRYE-0123: 7 records erased."), std::string::npos) << cleared.err;
  EXPECT_NE(cleared.out.find("Archived as readout 1 in "), std::string::npos) << cleared.out;

  StationRig rig;
  // A fresh export from the same simulator finds the memory empty: no database lines and no data
  // rows below the header row.
  EXPECT_EQ(rig.station.ExecuteExport(Family::A), Outcome::Done) << rig.desk.Errors();
  EXPECT_TRUE(family_a::GatherDatabase(rig.station.lastReadout.value().replies).lines.empty());
  EXPECT_EQ((rig.station.lastReadout.value().grid.RowCount() - 1), 0);
}

TEST(FamilyAOverPty, ACancelledReadExportsTheEntriesReadSoFar) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  StationRig rig;
  // The desk cancels once the simulator has received a given request. The request after it must
  // then never arrive.
  rig.desk.cancelWhen = [&qvr] { return qvr.ReceivedLine("R302001"); };
  EXPECT_EQ(rig.station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_FALSE(qvr.ReceivedLine("R302002"));
  EXPECT_FALSE(qvr.ReceivedLine("W307")) << "a cancelled read sends nothing more";
  EXPECT_EQ(family_a::GatherDatabase(rig.station.lastReadout.value().replies).lines.size(), 3u + 5u);  // entries 0 and 1, each without its X
  EXPECT_EQ((rig.station.lastReadout.value().grid.RowCount() - 1), 5);
  ExpectHandOffs(rig.desk, 1);
}

TEST(FamilyAOverPty, DamagedRepliesCutOneEntryAndTheExportSaysSo) {
  const struct {
    const char* fault;
    const char* message;  // "" when the export is complete
  } cases[] = {
      {"lose@R303#2", "Read stopped by an error after 3 of 4 database entries."},
      {"cut@R303#2", "Read stopped by an error after 3 of 4 database entries."},
      {"garbage@R303#2", "1 record could not be decoded (number 1)."},
      {"late=1200@R303#2", ""},
  };
  for (const auto& c : cases) {
    SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false, {*sim::ParseFault(c.fault)});
    SKIP_WITHOUT_SYSTEM_TRANSPORT();
    StationRig rig;
    const Outcome outcome = rig.station.ExecuteExport(Family::A);
    SCOPED_TRACE(c.fault);
    // An empty message marks a case expected to finish complete.
    EXPECT_EQ(outcome, *c.message ? Outcome::Incomplete : Outcome::Done) << rig.desk.Errors();
    if (*c.message) {
      EXPECT_NE(rig.desk.Errors().find(c.message), std::string::npos) << rig.desk.Errors();
    }
    EXPECT_TRUE(qvr.ReceivedLine("W904")) << "the read went on to its end";
  }
}

TEST(FamilyAOverPty, APortThatDisappearsEndsTheExportAtOnce) {
  // The port vanishes at a chosen request. The export must stop quickly rather than wait out a
  // timeout per command.
  SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false, {*sim::ParseFault("vanish@R302001")});
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  StationRig rig;
  const auto start = Clock::now();
  EXPECT_EQ(rig.station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500)) << "no 2 s wait per command";
  EXPECT_NE(rig.desk.Errors().find("Error QVR 310 communication\nThe port vanished"), std::string::npos)
      << rig.desk.Errors();
  EXPECT_NE(rig.desk.Errors().find("Read stopped by an error after 1 of 4 database entries."), std::string::npos)
      << "the entry read before is exported, and the user is told";
  ExpectHandOffs(rig.desk, 1);
  // symlink_status checks the device link itself, so even a dangling link would count as still
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(SimulatorFolders::DevDir() + "/ttyUSB0"))) << "the device went with the cable";
}

TEST(FamilyAOverPty, AReplyLaterThanTwoSecondsIsATimeOut) {
  // A delay of 2300, past the two-second limit, turns info into status 1 with a communication
  // error.
  SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false, {*sim::ParseFault("late=2300@R001")});
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const CliRun run = RunCli({"info", "--family", "a"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Error QVR 310 communication"), std::string::npos) << run.err;
}

TEST(FamilyAOverPty, PortsNamesTheInstrumentCable) {
  SimulatedQvr qvr;
  SKIP_WITHOUT_SYSTEM_TRANSPORT();
  const CliRun run = RunCli({"ports"});
  EXPECT_EQ(run.status, 0);
  // The simulator's port is listed as COM33 and named by its cable.
  EXPECT_NE(run.out.find("COM33"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("QVR 310 cable (family A)"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zemat::integration
