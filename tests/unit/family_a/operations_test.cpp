// The family A operations against a scripted "QVR 310" in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "archive/archive.h"
#include "instruments/family_a/database.h"
#include "instruments/family_a/serial_code.h"
#include "base/text_helpers.h"
#include "station/station.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"
#include "support/scripted_device.h"
#include "support/virtual_desk.h"

namespace zemat::family_a {
namespace {

using testing::ScriptedDevice;
using testing::ScriptedReply;
using testing::VirtualClock;
using testing::VirtualDesk;

// Just enough of the instrument for the command sequences; the full simulator lives in sim/.
struct FakeQvr {
  // Fixed answers by command. A command missing from this map is answered "OK", and "" echoes back
  // empty.
  std::map<std::string, std::string> replies = {
      {"", ""},           {"HWSWGIG360", "OK"}, {"XAPESMY598", "OK"}, {"R001", "QVR 310"},
      {"R002", "V2.04"},  {"R004", "KRAB-1234"}, {"R301", "250;17;3;12"}, {"R402", "3"},
      {"R40101", "1;0;Natural gas"}, {"R40102", "2;0;Oil EL"}, {"R40103", "3;0;Propane"},
  };
  // Each entry lists the lines it answers in order: the first answers "R302nnn" and each later one
  // answers "R303". "X" ends the entry, and the second entry holds nothing else.
  std::vector<std::vector<std::string>> entries = {
      {"1;4711", "12;a;b;c;-12,5", "2;2612081403;2;21,5;145,2;60,1;5,2;12;30;-0,05;1,33;9,8;14;7,1", "X"},
      {"X"},
      {"1;9", "21;2612081403;1", "2;2612081404;1", "X"},
  };
  // The 16 bytes the memory read finds at addresses 16 to 31, where the older generation's serial
  // code is derived from.
  IdentityBlock identity{};
  // Returns true to stay silent on the nth (from 1) arrival of that line.
  std::function<bool(const std::string& line, int nth)> mute = [](const std::string&, int) { return false; };
  // Called on every arriving line before mute is asked, so a test can act at an exact point of the
  // sequence.
  std::function<void(const std::string& line)> seen = [](const std::string&) {};

  FakeQvr() {
    const auto code = static_cast<uint32_t>(1107050123);
    // The code goes into bytes 0 to 3, low byte first; bytes 14 and 15 get the check sum, low byte
    // first, so the block passes its own check unless a test changes a byte later.
    for (int i = 0; i < 4; ++i) identity[i] = static_cast<uint8_t>(code >> (8 * i));
    const uint16_t sum = IdentityCheckSum(identity);
    identity[14] = static_cast<uint8_t>(sum & 0xFF);
    identity[15] = static_cast<uint8_t>(sum >> 8);
  }

  std::vector<ScriptedReply> Answer(const std::string& received) {
    seen(received);
    // Arrivals are counted per exact line text, so nth counts each command separately and
    // "HWSWGIG360R002" counts apart from "HWSWGIG360". A muted line gets no reply, which the
    // station sees as a time-out.
    if (mute(received, ++arrivals_[received])) return {};
    std::string line = received;
    // The service code comes glued to the next command, so the remainder after it is what gets
    // answered, e.g. "R002".
    if (line.size() > 10 && line.rfind("HWSWGIG360", 0) == 0) line = line.substr(10);
    return {{Reply(line) + "\r", 15}};
  }

 private:
  std::string Reply(const std::string& line) {
    if (line.rfind("R10500", 0) == 0) {
      std::string hex;
      // The "$" prefix makes the four digits read as hex, so "R1050010" gives 16, where the
      // identity block starts.
      const int address = StrToIntLoose("$" + line.substr(6));
      for (int k = 0; k < 16; ++k) {
        const int a = address + k;
        // Only addresses 16 to 31 hold the identity; everything else reads as 00.
        hex += ByteToHex(a >= 16 && a < 32 ? identity[a - 16] : 0);
      }
      return hex;
    }
    if (line.rfind("R302", 0) == 0) {
      // "R302001" selects entry 1 and restarts its line cursor, so a repeated "R302" reads that
      // entry from its first line again.
      entry_ = StrToIntLoose(line.substr(4));
      next_ = 1;
      return entry_ < entries.size() ? entries[entry_][0] : "X";
    }
    // Past the last line, or for an unknown entry, "X" is answered, which ends that entry.
    if (line == "R303") return entry_ < entries.size() && next_ < entries[entry_].size() ? entries[entry_][next_++] : "X";
    // Erasing drops every entry, and the command is still answered "OK" from the default below.
    if (line == "W304") entries.clear();
    auto it = replies.find(line);
    return it == replies.end() ? "OK" : it->second;
  }
  std::map<std::string, int> arrivals_;
  size_t entry_ = 0;
  size_t next_ = 0;
};

class FamilyATest : public ::testing::Test {
 protected:
  FamilyATest() {
    // The station's ticks drive the virtual desk, which carries the scripted device.
    desk.AttachTicks(&station.ticks);
    desk.AddDevice(&device);
    station.settings.PortEntries = {"COM1", "COM3"};
    // With the port list and a stored port of 3, the instrument is opened on COM3; the tests check
    // lastOpenedPort for 3.
    station.settings.StoredComport = 3;
    desk.confirmSelection = false;  // the format dialog is cancelled: no document is written
    // The lambda reaches qvr through this at call time, so a test may replace qvr or its callbacks
    // at any point.
    device.onLine = [this](const std::string& line) { return qvr.Answer(line); };
  }

  std::string Label(ValueLabel label) const { return desk.Label(Family::A, label); }
  // The operation closed the port and restored the cursor before it reported anything.
  void ExpectCleanEnd() const {
    EXPECT_FALSE(device.isOpen);
    EXPECT_EQ(desk.busyDepth(), 0);
    // Finds the last "Activity: -"; every event after it must be neither an activity text nor a
    // popup being shown.
    const auto dash = std::find(desk.events.rbegin(), desk.events.rend(), "Activity: -");
    ASSERT_NE(dash, desk.events.rend()) << "no closing activity text";
    for (auto it = desk.events.rbegin(); it != dash; ++it)
      EXPECT_TRUE(it->rfind("Activity", 0) != 0 && it->rfind("ShowPopup", 0) != 0) << *it;
  }
  void ExpectHandOffs(int count) const { EXPECT_EQ(desk.handOffs, count); }
  // The database the last export read, as the decoder sees it.
  Database Read() const { return GatherDatabase(station.lastReadout.value().replies); }
  int LastRow() const { return station.lastReadout.value().grid.RowCount() - 1; }

  // No USB cable of this machine may take part: the stored port decides.
  test::ScopedEnv noCables{"ZEMAT_SYSFS_DIR", "/nonexistent/zemat-test-sysfs"};
  VirtualClock clock;
  ScriptedDevice device{clock};
  VirtualDesk desk{clock};
  // Declared after clock and desk, which the station takes by reference, so both exist by the time
  // it is built.
  Station station{desk, clock, [this] { return device.MakeTransport(); }};
  FakeQvr qvr;
};

using Lines = std::vector<std::string>;

// --- Start Info ---

TEST_F(FamilyATest, InfoOfTheOlderGenerationReadsTheSerialCodeFromMemory) {
  EXPECT_EQ(station.StartInfo(Family::A), Outcome::Done);
  // The older generation sends the service code "HWSWGIG360" and then reads memory from address 16
  // for the serial code, not "R004".
  EXPECT_EQ(device.lines, (Lines{"", "HWSWGIG360", "R001", "R002", "HWSWGIG360R002", "R1050010", "R301"}));
  EXPECT_EQ(device.lastOpenedPort, 3);
  EXPECT_EQ(Label(ValueLabel::Unit), "QVR 310");
  // The serial label comes from the identity block holding 1107050123, not from the "KRAB-1234" of
  // "R004".
  EXPECT_EQ(Label(ValueLabel::SerialNo), "KRYE-0123");
  EXPECT_EQ(Label(ValueLabel::Version), "V2.04");
  EXPECT_EQ(Label(ValueLabel::Capacity), "250");
  // "R301" answers "250;17;3;12": the second field is used and the fourth is measurements, each
  // padded to three digits.
  EXPECT_EQ(Label(ValueLabel::Used), "017");
  EXPECT_EQ(Label(ValueLabel::Measurements), "012");
  EXPECT_TRUE(desk.errors.empty());
  ExpectCleanEnd();
}

TEST_F(FamilyATest, InfoOfGenerationTwoAndThreeAsksForTheSerialNumber) {
  station.settings.Vers23Protocol = true;
  EXPECT_EQ(station.StartInfo(Family::A), Outcome::Done);
  // Generations two and three log in with "XAPESMY598" and read the serial number with "R004"; no
  // memory is read.
  EXPECT_EQ(device.lines, (Lines{"", "XAPESMY598", "R001", "R002", "R004", "R301"}));
  EXPECT_EQ(Label(ValueLabel::SerialNo), "KRAB-1234");
  ExpectCleanEnd();
}

TEST_F(FamilyATest, InfoShowsNoSerialNumberForABrokenIdentityBlock) {
  // Flipping one bit breaks the check sum, and the serial label is left empty.
  qvr.identity[5] ^= 0x40;
  EXPECT_EQ(station.StartInfo(Family::A), Outcome::Done);
  EXPECT_EQ(Label(ValueLabel::SerialNo), "");
  EXPECT_TRUE(desk.errors.empty()) << "a wrong check sum is not reported";
}

TEST_F(FamilyATest, InfoPadsTheCountersToThreeDigits) {
  const struct {
    const char* reply;
    const char* capacity;
    const char* used;
    const char* measurements;
  } cases[] = {{"250;17;5;12", "250", "017", "012"},
               {"7;;3", "007", "00", "00"},
               {"1000;9999;1;12345", "1000", "9999", "12345"},
               {"", "00", "00", "00"}};
  for (const auto& c : cases) {
    qvr.replies["R301"] = c.reply;
    station.StartInfo(Family::A);
    EXPECT_EQ(Label(ValueLabel::Capacity), c.capacity) << c.reply;
    EXPECT_EQ(Label(ValueLabel::Used), c.used) << c.reply;
    EXPECT_EQ(Label(ValueLabel::Measurements), c.measurements) << c.reply;
  }
}

TEST_F(FamilyATest, InfoStopsAtTheFirstTimeOutAndReportsIt) {
  const struct {
    const char* silentOn;
    size_t linesSent;
    bool unitShown;
  } cases[] = {{"HWSWGIG360", 2, false}, {"R001", 3, false}, {"R002", 4, true}, {"R301", 7, true}};
  for (const auto& c : cases) {
    device.lines.clear();
    desk.errors.clear();
    desk.labels.clear();
    // Every arrival of that line is muted, so the sequence cannot get past it.
    qvr.mute = [&c](const std::string& line, int) { return line == c.silentOn; };
    EXPECT_EQ(station.StartInfo(Family::A), Outcome::Failed);
    EXPECT_EQ(device.lines.size(), c.linesSent) << c.silentOn;
    EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
    EXPECT_EQ(Label(ValueLabel::Unit), c.unitShown ? "QVR 310" : "-");
    EXPECT_EQ(Label(ValueLabel::SerialNo), "-") << "filled only at the end";
    ExpectCleanEnd();
  }
}

// The counters still come and show, but an empty serial number must not pass for an answer.
TEST_F(FamilyATest, ATimeOutInsideTheMemoryReadLetsTheCountersComeAndIsReported) {
  qvr.mute = [](const std::string& line, int) { return line == "R1050010"; };
  EXPECT_EQ(station.StartInfo(Family::A), Outcome::Failed);
  // The counters are still asked for after the memory read times out, yet the outcome is Failed.
  EXPECT_EQ(device.lines.back(), "R301");
  EXPECT_EQ(Label(ValueLabel::SerialNo), "");
  EXPECT_EQ(Label(ValueLabel::Capacity), "250");
  EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
  ExpectCleanEnd();
}

TEST_F(FamilyATest, ANoisyLineGivesGarbledLabelsButNeverAnError) {
  qvr.replies["R001"] = std::string("Q\0V\nR", 5);
  qvr.replies["R301"] = "abc;\xff;;;;;;;;";
  EXPECT_EQ(station.StartInfo(Family::A), Outcome::Done);
  EXPECT_EQ(Label(ValueLabel::Unit), std::string("Q\0V\nR", 5));
  EXPECT_EQ(Label(ValueLabel::Capacity), "abc");
  // Non-digit text is shown as it came, still padded to three characters: "\xff" becomes "00\xff".
  EXPECT_EQ(Label(ValueLabel::Used), "00\xff");
}

// --- Clear Memory ---

const Lines kInfoLines = {"", "HWSWGIG360", "R001", "R002", "HWSWGIG360R002", "R1050010", "R301"};

// Appends the second list to a copy of the first.
Lines Then(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(FamilyATest, ClearAsksAfterAFreshInfoNamingWhatItWouldEraseAndNoErasesNothing) {
  desk.yesNoAnswers = {false};
  EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Declined);
  // The count of 12 comes from the fourth field of the fresh "R301" answer, named with the unit
  // and the serial.
  EXPECT_EQ(desk.questions, Lines{"Clear data memory in Instrument?\nQVR 310 KRYE-0123: 12 records stored."});
  EXPECT_EQ(device.lines, kInfoLines) << "only the info went to the instrument";
  EXPECT_EQ(qvr.entries.size(), 3u);
  EXPECT_EQ(Label(ValueLabel::SerialNo), "KRYE-0123") << "the page shows the instrument asked about";
  ExpectCleanEnd();
}

// With an archive, the question says whether the records are kept there, and a memory that is not
// is offered a read first; a read that does not get everything leaves the memory alone.
TEST_F(FamilyATest, ClearSaysWhetherTheRecordsAreArchivedAndOffersToReadThemFirst) {
  if (!ArchiveSupported()) GTEST_SKIP() << "built without the archive";
  testing::ScopedTempDir folder;
  station.archive.SetPath((folder.path() / "archive.sqlite").string());
  station.now = [] { return std::time_t{1765638000}; };  // 13.12.2025 15:00 UTC
  qvr.replies["R004"] = "KRYE-0123";  // the read names the instrument as its info does
  const std::string kReadFirst =
      "QVR 310 KRYE-0123: 12 records stored, not archived.\nRead and archive them before the memory is cleared?";

  // The first No declines reading before the clear, and the second declines the clear itself.
  desk.yesNoAnswers = {false, false};
  EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Declined);
  EXPECT_EQ(desk.questions,
            (Lines{kReadFirst, "Clear data memory in Instrument?\nQVR 310 KRYE-0123: 12 records stored, not archived."}));

  // The read is cancelled: nothing is erased and the user is told why.
  desk.questions.clear();
  qvr.seen = [this](const std::string& line) {
    // Cancelling when entry 1 is asked stops the read short of the third entry, so the clear is
    // not carried out.
    if (line == "R302001") desk.cancelNext = true;
  };
  desk.yesNoAnswers = {true};
  EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Incomplete);
  EXPECT_EQ(desk.questions, Lines{kReadFirst});
  EXPECT_EQ(desk.errorTexts,
            Lines{"Read cancelled after 2 of 3 database entries.\nThe memory was not cleared."});
  EXPECT_EQ(qvr.entries.size(), 3u);

  // Read whole and archived: the question names the time of that readout.
  desk.questions.clear();
  desk.errors.clear();
  desk.errorTexts.clear();
  desk.cancelNext = false;
  qvr.seen = [](const std::string&) {};
  desk.yesNoAnswers = {true, true};
  EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Done);
  // On failure the printed error texts show why the second question never came.
  ASSERT_EQ(desk.questions.size(), 2u) << ::testing::PrintToString(desk.errorTexts);
  EXPECT_EQ(desk.questions[0], kReadFirst);
  EXPECT_TRUE(desk.questions[1].starts_with("Clear data memory in Instrument?\nQVR 310 KRYE-0123: 12 records stored, "
                                            "archived 13.12.2025 "))
      << desk.questions[1];  // the hour is the machine's local time
  // Both questions were answered yes, so the records were read into the archive and "W304" then
  // emptied the fake's memory.
  EXPECT_TRUE(qvr.entries.empty());
  EXPECT_TRUE(desk.errors.empty());
  ExpectHandOffs(0);  // reading to keep is not an export
}

TEST_F(FamilyATest, ClearWhoseInfoFailsAsksNothing) {
  qvr.mute = [](const std::string& line, int) { return line == "R001"; };
  // Silence on "R001" fails the info before any counters are known, so the user is never asked to
  // clear.
  EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Failed);
  EXPECT_TRUE(desk.questions.empty());
  EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
  EXPECT_EQ(qvr.entries.size(), 3u);
}

TEST_F(FamilyATest, ClearSendsTheEraseSequenceOfTheChosenGenerationAndSaysWhatWasErased) {
  const struct {
    bool vers23;
    Lines lines;
    const char* erased;
  } cases[] = {
      {false, Then(kInfoLines, {"", "HWSWGIG360", "R002", "W304", "W904"}), "QVR 310 KRYE-0123: 12 records erased."},
      {true, {"", "XAPESMY598", "R001", "R002", "R004", "R301", "", "XAPESMY598", "R002", "W304", "W904"},
       "QVR 310 KRAB-1234: 12 records erased."},
  };
  for (const auto& c : cases) {
    device.lines.clear();
    desk.infos.clear();
    // A single stored entry is set here, but the erased count still reads 12 because it comes from
    // the info's "R301" answer, not from the entries.
    qvr.entries = {{"1;1", "X"}};
    station.settings.Vers23Protocol = c.vers23;
    desk.yesNoAnswers = {true};
    EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Done);
    EXPECT_EQ(device.lines, c.lines);
    EXPECT_TRUE(qvr.entries.empty());
    EXPECT_TRUE(desk.errors.empty());
    EXPECT_EQ(desk.infos, Lines{c.erased});
    ExpectCleanEnd();
  }
}

TEST_F(FamilyATest, ClearStopsAtATimeOutAndReportsIt) {
  const struct {
    const char* silentOn;
    // The first asking of "HWSWGIG360" belongs to the info, so the clear's own login is its second
    // arrival.
    int nth;  // the clear's own asking of that line
    Lines lines;
  } cases[] = {{"HWSWGIG360", 2, Then(kInfoLines, {"", "HWSWGIG360"})},
               {"W304", 1, Then(kInfoLines, {"", "HWSWGIG360", "R002", "W304"})},
               {"W904", 1, Then(kInfoLines, {"", "HWSWGIG360", "R002", "W304", "W904"})}};
  for (const auto& c : cases) {
    device.lines.clear();
    desk.errors.clear();
    desk.infos.clear();
    // A fresh fake restores the three entries and resets the arrival counts, so nth counts from
    // this case's start.
    qvr = FakeQvr();
    device.onLine = [this](const std::string& line) { return qvr.Answer(line); };
    // Only that one arrival is muted; the info's earlier askings are answered.
    qvr.mute = [&c](const std::string& line, int nth) { return line == c.silentOn && nth == c.nth; };
    desk.yesNoAnswers = {true};
    EXPECT_EQ(station.ClearMemory(Family::A), Outcome::Failed) << c.silentOn;
    EXPECT_EQ(device.lines, c.lines);
    EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
    EXPECT_TRUE(desk.infos.empty()) << "nothing is said to be erased";
    ExpectCleanEnd();
  }
}

// --- Execute Export: the read sequence ---

TEST_F(FamilyATest, ExportReadsFuelsAndEveryEntryLineByLine) {
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Done);
  // Entries are numbered from "R302000" with three digits. Entry 1 answers "X" at once, so it gets
  // no "R303". "W307" and "W904" close the read.
  EXPECT_EQ(device.lines, (Lines{"", "HWSWGIG360", "R002", "R004", "R402", "R40101", "R40102", "R40103", "R301",
                                 "R302000", "R303", "R303", "R303", "R302001", "R302002", "R303", "R303", "R303",
                                 "W307", "W904"}));
  EXPECT_EQ(Read().lines,
            (Lines{"1;4711", "12;a;b;c;-12,5", "2;2612081403;2;21,5;145,2;60,1;5,2;12;30;-0,05;1,33;9,8;14;7,1", "X",
                   "1;9", "21;2612081403;1", "2;2612081404;1"}));
  // The export takes the serial number from "R004" in both generations.
  EXPECT_EQ(Read().serialText, "KRAB-1234");
  EXPECT_EQ(Read().fuelCount, 3);
  EXPECT_EQ(Read().fuelNames[2], "Oil EL");
  // Rows are counted from 0 after the heading, so 3 means three data rows.
  EXPECT_EQ(LastRow(), 3) << "two customers, the second with a series and its average";
  const Lines popup = [&] {
    Lines shown;
    for (const auto& e : desk.events)
      if (e.rfind("Popup", 0) == 0 || e.rfind("ShowPopup", 0) == 0 || e == "HidePopup") shown.push_back(e);
    return shown;
  }();
  EXPECT_EQ(popup, (Lines{"ShowPopup: Read Database (cancel)", "PopupText: Open", "PopupText: Read fuel text",
                          "PopupRange: 3", "PopupText: Read database", "PopupRange: 3", "HidePopup"}));
  EXPECT_TRUE(desk.errors.empty());
  ExpectHandOffs(1);
  ExpectCleanEnd();
}

TEST_F(FamilyATest, FuelNamesAreCutToThirtyCharactersAndSixtySlots) {
  // "R402" announces 75 fuels, and the progress range follows that number, but only slots 1 to 60
  // are asked for.
  qvr.replies["R402"] = "75;x";
  // The name field holds 40 characters, of which 30 are kept.
  qvr.replies["R40160"] = "60;0;" + std::string(40, 'f');
  station.ExecuteExport(Family::A);
  EXPECT_NE(std::find(desk.events.begin(), desk.events.end(), "PopupRange: 75"), desk.events.end());
  EXPECT_EQ(std::count_if(device.lines.begin(), device.lines.end(),
                          [](const std::string& l) { return l.rfind("R401", 0) == 0; }),
            60);
  EXPECT_EQ(Read().fuelCount, 60);
  // Fuel names are indexed from 1, so slot 60 is the last one read.
  EXPECT_EQ(Read().fuelNames[60], std::string(30, 'f'));
}

TEST_F(FamilyATest, EntryNumbersHaveAtLeastThreeDigits) {
  // The third counter field, 1001, sets how many entries are asked for. Clearing the entries makes
  // each of them answer "X" at once.
  qvr.replies["R301"] = "2000;1001;1001;0";
  qvr.entries.clear();
  station.ExecuteExport(Family::A);
  // Entry numbers are padded to three digits and grow to four beyond 999.
  for (const char* command : {"R302000", "R302099", "R302999", "R3021000"})
    EXPECT_NE(std::find(device.lines.begin(), device.lines.end(), command), device.lines.end()) << command;
}

TEST_F(FamilyATest, AnEntryWhoseFirstLineTimesOutEndsTheReadAndIsSaidBeforeTheExport) {
  // The first line of entry 1 goes unanswered. The read ends there, yet the closing commands are
  // still sent.
  qvr.mute = [](const std::string& line, int) { return line == "R302001"; };
  desk.yesNoAnswers = {true};
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_EQ(Lines(device.lines.end() - 3, device.lines.end()), (Lines{"R302001", "W307", "W904"}));
  EXPECT_EQ(Read().lines.size(), 3u);
  // The entry read before the silence is still decoded into a row.
  EXPECT_EQ(LastRow(), 1) << "the entries read are decoded";
  ExpectHandOffs(1);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(desk.questions,
            Lines{"Read stopped by an error after 1 of 3 database entries.\nExport what was read?"});
  const auto asked = std::find(desk.events.begin(), desk.events.end(), "Ask: " + desk.questions[0]);
  // The question comes before the hand-off to the format dialog, so a No can stop the export
  // before any dialog appears.
  EXPECT_LT(asked, std::find(desk.events.begin(), desk.events.end(), "HandOff")) << "asked before the format dialog";
}

TEST_F(FamilyATest, NoToTheQuestionAboutAnIncompleteReadWritesNothing) {
  qvr.mute = [](const std::string& line, int) { return line == "R302001"; };
  desk.yesNoAnswers = {false};
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Declined);
  ExpectHandOffs(0);
  // Declining still leaves the readout stored, with the reason it is incomplete.
  EXPECT_EQ(station.lastReadout.value().completeness.state, Completeness::State::Interrupted);
}

TEST_F(FamilyATest, AnEntryCutShortIsReportedAndExported) {
  // Only the second "R303" is silent. Entry 0 keeps its first two lines, and the next "R302"
  // starts entry 1.
  qvr.mute = [](const std::string& line, int nth) { return line == "R303" && nth == 2; };
  desk.yesNoAnswers = {true};
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_EQ(Read().lines, (Lines{"1;4711", "12;a;b;c;-12,5", "X", "1;9", "21;2612081403;1", "2;2612081404;1"}))
      << "the read went on with the next entry";
  EXPECT_EQ(device.lines.back(), "W904");
  ExpectHandOffs(1);
  EXPECT_EQ(desk.questions,
            Lines{"Read stopped by an error after 2 of 3 database entries.\nExport what was read?"});
}

TEST_F(FamilyATest, CancelSendsNothingMoreAndExportsWhatWasRead) {
  qvr.seen = [this](const std::string& line) {
    // Cancel is set while entry 1 is being asked; after that not even "W307" or "W904" is sent.
    if (line == "R302001") desk.cancelNext = true;
  };
  desk.yesNoAnswers = {true};
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_EQ(device.lines.back(), "R302001");
  EXPECT_EQ(Read().lines.size(), 4u);
  ExpectHandOffs(1);
  EXPECT_TRUE(desk.errors.empty());
  EXPECT_EQ(desk.questions, Lines{"Read cancelled after 2 of 3 database entries.\nExport what was read?"});
  ExpectCleanEnd();
}

TEST_F(FamilyATest, ATimeOutBeforeTheEntriesFailsTheExportWithoutHandOff) {
  // Each command before the first "R302" is tried in turn. Nothing counts as read yet, so the
  // failure leaves nothing to offer.
  for (const char* silentOn : {"HWSWGIG360", "R004", "R402", "R40102", "R301"}) {
    device.lines.clear();
    desk.errors.clear();
    desk.questions.clear();
    qvr.mute = [silentOn](const std::string& line, int) { return line == silentOn; };
    EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Failed) << silentOn;
    EXPECT_EQ(device.lines.back(), silentOn);
    EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
    EXPECT_TRUE(desk.questions.empty()) << "nothing was read that could be exported";
    ExpectHandOffs(0);
    ExpectCleanEnd();
  }
}

TEST_F(FamilyATest, ATimeOutOfAClosingCommandIsReportedAndTheEntriesMayStillBeExported) {
  // All three entries were read before the closing command times out. The read counts as stopped
  // by an error, and the entries are still offered.
  for (const char* silentOn : {"W307", "W904"}) {
    desk.errors.clear();
    desk.questions.clear();
    qvr.mute = [silentOn](const std::string& line, int) { return line == silentOn; };
    // No yes is queued in this test; the outcome is Declined and nothing is handed off.
    EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Declined) << silentOn;
    EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
    EXPECT_EQ(desk.questions,
              Lines{"Read stopped by an error after 3 of 3 database entries.\nExport what was read?"});
    ExpectHandOffs(0);
    ExpectCleanEnd();
  }
}

// Noise on the line: a counters reply that holds anything but numbers and ';' would announce a
// wrong number of entries (none, for most noise), so nothing is read and nothing is exported.
TEST_F(FamilyATest, ADamagedCountersReplyFailsTheExport) {
  // The fake answers "R301" with the damaged text, and "R301" stays the last line sent, so no
  // entry is asked for.
  for (const char* reply : {"77X\x1b;\xff", "250;17;3x;12", "abc"}) {
    device.lines.clear();
    desk.errors.clear();
    qvr.replies["R301"] = reply;
    EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Failed) << reply;
    EXPECT_EQ(device.lines.back(), "R301");
    EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
    ExpectHandOffs(0);
    ExpectCleanEnd();
  }
}

// A line with control characters in it came damaged: the read names its entry before the export.
TEST_F(FamilyATest, AnEntryWithADamagedLineIsNamedBeforeTheExport) {
  // The ESC and the NULs inside the line mark it as damaged; the record takes index 2 and is named
  // as number 3.
  qvr.entries[2][1] = std::string("77X\x1bX\0\0 ;7", 10);
  // The extra line starts with a line feed, which the decoder accepts.
  qvr.entries[0].insert(qvr.entries[0].begin() + 1, "\n12;a;b;c;-12,5");  // a line feed in front is no damage
  desk.yesNoAnswers = {true};
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Incomplete);
  EXPECT_EQ(desk.questions, Lines{"1 record could not be decoded (number 3).\nExport what was read?"});
  EXPECT_EQ(station.lastReadout.value().completeness.undecodable,
            (std::vector<UndecodableRecord>{{2, "a line came damaged"}}));
  ExpectHandOffs(1);
}

TEST_F(FamilyATest, APortThatDisappearsMidReadEndsTheExportAtOnce) {
  qvr.seen = [this](const std::string& line) {
    // The port goes away as the second entry is asked, so later commands fail at once instead of
    // waiting out a time-out.
    if (line == "R302001") device.Vanish();
  };
  const int64_t start = clock.NowMs();
  // Only the first entry is offered, and with no yes queued the export is declined.
  EXPECT_EQ(station.ExecuteExport(Family::A), Outcome::Declined) << "the one entry read is offered";
  EXPECT_EQ(desk.errors, Lines{"Error QVR 310 communication"});
  EXPECT_EQ(desk.errorTexts.back(),
            "Error QVR 310 communication\nThe port vanished: the cable was pulled. Plug it in again and repeat.");
  ExpectHandOffs(0);
  ExpectCleanEnd();
  // One reply of 15 ms per command up to there; no 2 s time-outs.
  EXPECT_LT(clock.NowMs() - start, 2000);
}

}  // namespace
}  // namespace zemat::family_a
