// The family B readout end to end: the real core and command line against the simulated RZ470
// (plain and Plus) on a pseudo-terminal, found by its USB cable, in real time.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/family_a/database.h"
#include "sim/family_b_model.h"
#include "support/sim_fixture.h"

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;

constexpr int kRz470Port = 34;  // ttyUSB1

// Unless a test says otherwise the simulator holds its sample memory: five records (single
// measurements of types 2 and 1, test series of three and two tests, a corrected draft), two
// customers, two inspectors and five fuel names.

// Every field selected, decimal comma, four-digit years, date layout 0; no port pinned.
const std::string kSettings = DataFile("all_fields_settings.ini");

std::vector<std::string> ExportArgs(const testing::ScopedTempDir& dir) {
  return {"export", "--family", "b", "--format", "csv", "--output", (dir / "readout.csv"),
          "--settings", kSettings};
}

// The name given ends in the format's extension already, so the document has exactly that name.
std::string Document(const testing::ScopedTempDir& dir) { return (dir / "readout.csv"); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Paced at the instrument's own line speed, so that every reply takes its real time: the
// requests after the lone CR before the counters meet an answer still on its way.
TEST(FamilyBOverPty, ExportToCsvGivesTheExpectedDocument) {
  // The Plus instrument's customer numbers are trimmed; the plain one's keep their 16 characters.
  const struct {
    const char* plus;
    const char* expected;
    int speedChanges;
  } cases[] = {{"no", "family_b_plain_export.csv", 0}, {"yes", "family_b_plus_export.csv", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("plus=") + c.plus);
    SimulatedInstrument rz('b', {{"plus", c.plus}}, true);
    SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
    testing::ScopedTempDir dir;
    const CliRun run = RunCli(ExportArgs(dir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Exported to " + Document(dir))) << run.out;
    ExpectSameBytes(ReadBytes(Document(dir)), ReadBytes(DataFile(c.expected)));
    EXPECT_EQ(rz.TimesReceived("W9521"), c.speedChanges);
  }
}

TEST(FamilyBOverPty, EmptyMemorySaysSoAndExportsTheHeadingRowOnly) {
  SimulatedInstrument rz('b', {{"records", "0"}});
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  testing::ScopedTempDir dir;
  const CliRun run = RunCli(ExportArgs(dir));
  EXPECT_TRUE(Contains(run.err, "No data in instrument")) << run.err;
  const std::string full = ReadBytes(DataFile("family_b_plain_export.csv"));
  ExpectSameBytes(ReadBytes(Document(dir)), full.substr(0, full.find("\r\n") + 2));
  EXPECT_EQ(rz.TimesReceived("R30200000"), 0);
}

TEST(FamilyBOverPty, ALostReplyIsACommunicationErrorAndWhatWasReadIsExportedAndSaidSo) {
  // Every record is read once by the check and twice by the transfer; after a time-out nothing
  // more is sent, so the counts show where the export stopped.
  const struct {
    const char* fault;
    int firstRecordReads;
    int lastRecordReads;
    const char* said;  // "": nothing was transferred, so no document
  } cases[] = {
      {"lose@R30200002", 1, 0, ""},  // in the check: the transfer does not start
      {"lose@R30200002#3", 3, 1, "Read stopped by an error after 2 of 5 records."},  // in the transfer's records
      // The follow-up block of the first test series (record 1): that series is not read whole.
      {"lose@R305    1", 3, 1, "Read stopped by an error after 1 of 5 records."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SimulatedInstrument rz('b', {}, false, {*sim::ParseFault(c.fault)});
    SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
    testing::ScopedTempDir dir;
    const CliRun run = RunCli(ExportArgs(dir));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "Communication error")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    EXPECT_EQ(fs::exists(Document(dir)), *c.said != '\0');
    EXPECT_EQ(rz.TimesReceived("R30200000"), c.firstRecordReads);
    EXPECT_EQ(rz.TimesReceived("R30200004"), c.lastRecordReads);
  }
}

TEST(FamilyBOverPty, ClearWithYesEmptiesTheMemoryAndInfoThenShowsZeroCounters) {
  SimulatedInstrument rz('b');
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  const CliRun cleared = RunCli({"clear", "--family", "b", "--yes", "--settings", kSettings});
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_TRUE(Contains(cleared.out, "Instrument memory cleared.")) << cleared.out;
  const auto received = rz.Received();
  const auto measurements = std::find(received.begin(), received.end(), "V426671932083");
  const auto customers = std::find(received.begin(), received.end(), "I798898563904");
  EXPECT_TRUE(measurements < customers && customers != received.end()) << "measurements first, then customers";
  rz.WithModel<sim::FamilyBModel>([](sim::FamilyBModel& m) {
    EXPECT_TRUE(m.records.empty());
    EXPECT_TRUE(m.customers.empty());
  });

  const CliRun info = RunCli({"info", "--family", "b", "--settings", kSettings});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out,
            "Unit RZ470\nSer.Nr. 47012345\nVersion V2.10\nUsed data records: 0\nMeas.data records: 0\n"
            "Extra records: 0\n");
}

TEST(FamilyBOverPty, ClearAnsweredNoNamesTheInstrumentAndErasesNothing) {
  SimulatedInstrument rz('b');
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  // Nobody at a terminal to ask and no --yes: the answer is "No".
  const CliRun run = RunCli({"clear", "--family", "b", "--settings", kSettings});
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(Contains(run.err, "Clear data memory in Instrument?\nRZ470 47012345: 5 records stored, not archived."))
      << run.err;
  EXPECT_EQ(rz.TimesReceived("V426671932083"), 0);
  rz.WithModel<sim::FamilyBModel>([](sim::FamilyBModel& m) { EXPECT_EQ(m.records.size(), 5u); });
}

TEST(FamilyBOverPty, ARecordOnAnImpossibleDateStopsTheExportBeforeTheTransfer) {
  SimulatedInstrument rz('b', {{"impossible-date", "yes"}});  // the last record is dated 31 April
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  testing::ScopedTempDir dir;
  const CliRun run = RunCli(ExportArgs(dir));
  EXPECT_EQ(run.status, 1);
  // The core's message is Windows-1252 ("\xfc"); the terminal shows it in UTF-8.
  EXPECT_TRUE(Contains(run.err, "Ung\xc3\xbcltiges Argument zum Codieren des Datums")) << run.err;
  EXPECT_FALSE(fs::exists(Document(dir)));
  EXPECT_EQ(rz.TimesReceived("R30200000"), 1) << "only the check read the records";
}

// The fast Plus export from the command line: the same document from one read of every record.
TEST(FamilyBOverPty, WithTheFastCheckEveryRecordIsReadOnceAndTheDocumentIsTheSame) {
  SimulatedInstrument rz('b', {{"plus", "yes"}}, true);
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  testing::ScopedTempDir dir;
  std::vector<std::string> args = ExportArgs(dir);
  args.push_back("--fast-check");
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 0) << run.err;
  ExpectSameBytes(ReadBytes(Document(dir)), ReadBytes(DataFile("family_b_plus_export.csv")));
  EXPECT_EQ(rz.TimesReceived("R30200000"), 2) << "asked twice by the transfer, no check pass";
  EXPECT_EQ(rz.TimesReceived("W9521"), 1);
}

TEST(FamilyBOverPty, WithTheFastCheckAnImpossibleDateStillStopsTheExportWithoutADocument) {
  SimulatedInstrument rz('b', {{"plus", "yes"}, {"impossible-date", "yes"}});  // the last record: 31 April
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  testing::ScopedTempDir dir;
  std::vector<std::string> args = ExportArgs(dir);
  args.push_back("--fast-check");
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "Ung\xc3\xbcltiges Argument zum Codieren des Datums")) << run.err;
  EXPECT_FALSE(Contains(run.err, "Read stopped")) << "nothing of the read is offered for export";
  EXPECT_FALSE(fs::exists(Document(dir)));
  EXPECT_EQ(rz.TimesReceived("R30200000"), 2) << "read by the transfer alone";
  EXPECT_EQ(rz.TimesReceived("R30200004"), 2);
}

// A lost reply among the records is the transfer's own: the same message and outcome as without
// the setting.
TEST(FamilyBOverPty, WithTheFastCheckALostReplyStillEndsInCommunicationError) {
  SimulatedInstrument rz('b', {{"plus", "yes"}}, false, {*sim::ParseFault("lose@R30200002#2")});
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  testing::ScopedTempDir dir;
  std::vector<std::string> args = ExportArgs(dir);
  args.push_back("--fast-check");
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "Communication error")) << run.err;
  EXPECT_TRUE(Contains(run.err, "Read stopped by an error after 2 of 5 records.")) << run.err;
  EXPECT_EQ(rz.TimesReceived("R30200000"), 2);
  EXPECT_EQ(rz.TimesReceived("R30200004"), 0);
}

// The speed the pseudo-terminal's line is set to, as any program opening the device sees it.
speed_t DeviceSpeed(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return B0;
  termios t{};
  const speed_t speed = tcgetattr(fd, &t) == 0 ? cfgetospeed(&t) : B0;
  close(fd);
  return speed;
}

TEST(FamilyBOverPty, APlusInstrumentIsReadAtTheHigherLineSpeed) {
  SimulatedInstrument rz('b', {{"plus", "yes"}}, true);  // paced at the instrument's own speed
  SKIP_UNLESS_TRANSPORT_REACHES(kRz470Port);
  StationRig rig;
  int instrumentSpeed = 0;
  int portSpeed = 0;
  speed_t deviceSpeed = B0;
  // The records have all been read and the port is still open.
  rig.desk.onActivity = [&](const std::string& text) {
    if (!Contains(text, "Prepare records")) return;
    instrumentSpeed = rz.WithModel<sim::FamilyBModel>([](sim::FamilyBModel& m) { return m.LineSpeed(); });
    portSpeed = rig.station.session.Port().BaudRate;
    deviceSpeed = DeviceSpeed(rz.Runner().DevicePath());
  };
  EXPECT_EQ(rig.station.ExecuteExport(Family::B), Outcome::Done) << rig.desk.Errors();
  EXPECT_EQ(instrumentSpeed, 115200);
  EXPECT_EQ(portSpeed, 115200);
  EXPECT_EQ(deviceSpeed, static_cast<speed_t>(B115200));
  EXPECT_EQ((rig.station.lastReadout.value().grid.RowCount() - 1), 11);
  EXPECT_EQ(rig.station.session.Port().BaudRate, 9600) << "the cable's own speed for the next operation";
}

}  // namespace
}  // namespace zemat::integration
