// The family C readout end to end: the real core and command line against the simulated
// WL9100 on a pseudo-terminal, found by its USB cable, in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/sim_fixture.h"

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWl9100Port = 35;  // ttyUSB2

// Every field selected, decimal comma, four-digit years, date layout 0; no port pinned.
const std::string kSettings = DataFile("all_fields_settings.ini");

std::vector<std::string> ExportArgs(const testing::ScopedTempDir& dir) {
  return {"export", "--family", "c", "--format", "csv", "--output", (dir / "readout.csv"),
          "--settings", kSettings};
}

std::string Document(const testing::ScopedTempDir& dir) { return (dir / "readout.csv"); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Model 14 delivers NOx data with its test series; the instrument answers "R1400" with language
// 4 (English fuel names) and keeps its customers in the extended format. The sample memory holds
// eight records: single measurements, test series, corrected drafts and header-only records.
TEST(FamilyCOverPty, ExportToCsvGivesTheExpectedDocument) {
  SimulatedInstrument wl('c', {{"model", "14"}, {"extended", "yes"}}, true);
  SKIP_UNLESS_TRANSPORT_REACHES(kWl9100Port);
  testing::ScopedTempDir dir;
  const CliRun run = RunCli(ExportArgs(dir));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Exported to " + Document(dir))) << run.out;
  ExpectSameBytes(ReadBytes(Document(dir)), ReadBytes(DataFile("family_c_export.csv")));
}

TEST(FamilyCOverPty, ATimeOutMidExportIsACommunicationErrorAndWhatWasReadIsExportedAndSaidSo) {
  SimulatedInstrument wl('c', {{"model", "14"}}, false, {*sim::ParseFault("lose@R30200003")});
  SKIP_UNLESS_TRANSPORT_REACHES(kWl9100Port);
  testing::ScopedTempDir dir;
  const auto start = Clock::now();
  const CliRun run = RunCli(ExportArgs(dir));
  const auto elapsed = Clock::now() - start;
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "Communication error\nNo reply: check the cable")) << run.err;
  EXPECT_TRUE(Contains(run.err, "Read stopped by an error after 3 of 8 records.")) << run.err;
  EXPECT_TRUE(fs::exists(Document(dir))) << "the records read before are not lost";
  EXPECT_EQ(wl.TimesReceived("R30200003"), 1) << "the second request of the pair is not sent after the time-out";
  EXPECT_EQ(wl.TimesReceived("R30200004"), 0);
  EXPECT_GT(elapsed, std::chrono::milliseconds(4800)) << "one 5 s time-out";
  EXPECT_LT(elapsed, std::chrono::milliseconds(7000)) << "and no more";
}

TEST(FamilyCOverPty, WithBothCablesPluggedInEachFamilyReachesItsOwnInstrument) {
  SimulatedInstrument rz('b');
  SimulatedInstrument wl('c');
  SKIP_UNLESS_TRANSPORT_REACHES(kWl9100Port);
  const CliRun c = RunCli({"info", "--family", "c", "--settings", kSettings});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_TRUE(Contains(c.out, "Unit WL9100\n")) << c.out;
  EXPECT_TRUE(rz.Received().empty()) << "the family B instrument is not asked family C's questions";

  const size_t asked = wl.Received().size();
  const CliRun b = RunCli({"info", "--family", "b", "--settings", kSettings});
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_TRUE(Contains(b.out, "Unit RZ470\n")) << b.out;
  EXPECT_EQ(wl.Received().size(), asked) << "nor the family C instrument family B's";
}

TEST(FamilyCOverPty, InfoPrintsOneLinePerLabelWhateverTheInstrumentSends) {
  SimulatedInstrument wl('c', {{"unit", std::string("WL\n91\0\x7f 00", 10)}, {"serial", "C\\1"}});
  SKIP_UNLESS_TRANSPORT_REACHES(kWl9100Port);
  const CliRun c = RunCli({"info", "--family", "c", "--settings", kSettings});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_TRUE(Contains(c.out, "Unit WL\\n91\\x00\\x7F 00\nSer.Nr. C\\\\1\nVersion ")) << c.out;
}

TEST(FamilyCOverPty, WithOnlyAFamilyBCableTheMessageSaysWhichCableIsThere) {
  SimulatedInstrument rz('b');
  const CliRun c = RunCli({"info", "--family", "c", "--settings", kSettings});
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(Contains(c.err, "No WL6100/WL9100 found (an RZ470 cable is connected)")) << c.err;
  EXPECT_TRUE(rz.Received().empty());
}

}  // namespace
}  // namespace zemat::integration
