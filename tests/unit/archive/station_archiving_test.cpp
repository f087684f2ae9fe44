// The station's side: a readout is archived before the format dialog, the document is noted in
// its record, a broken archive is told once and never stops the export, and an archived readout
// exported again gives the document the direct export gave.
#include <filesystem>

#include "export/format_table.h"
#include "station/archive_export.h"
#include "station/document_name.h"
#include "station/readout_delivery.h"
#include "station/station.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"
#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

using State = Completeness::State;

// Builds a station on a virtual desk and clock, with its archive and temporary files in one
// scratch folder, CSV as export type and a fixed time for archive records; each test makes a fresh
// rig so no archive carries over.
struct StationRig {
  VirtualClock clock;
  VirtualDesk desk{clock};
  Station station{desk, clock};
  ScopedTempDir folder;
  // Members are built in declaration order, so this must stay below folder, whose path it reads.
  std::string archivePath = folder / "readouts.sqlite";
  StationRig() {
    station.archive.SetPath(archivePath);
    station.engine.TempDir = folder.path().string();
    station.engine.SetExportType(TZorExportType::xtCSV);
    // This fixed time is what a noted document's writtenAt records, checked as 5000 below.
    station.now = [] { return std::time_t{5000}; };
  }
  // Opens the file anew, so the count shows what was committed rather than what the station's own
  // handle holds.
  size_t Archived() { return Archive::Open(archivePath)->List().size(); }
};

Readout CompleteReadout() {
  Readout r = HostileReadout();
  // Turns the interrupted hostile readout into a complete read of 2 of 2 records.
  r.completeness = {State::Complete, 2, 2, {}};
  return r;
}

TEST(StationArchiving, TheReadoutIsKeptBeforeTheFormatDialogAndTheDocumentIsNoted) {
  StationRig rig;
  // Each store's commit shows among the desk's events.
  rig.station.archive.Get()->SetBeforeCommit([&rig] { rig.desk.events.push_back("Stored"); });
  EXPECT_EQ(DeliverReadout(rig.station, CompleteReadout()), Outcome::Done);
  EXPECT_EQ(rig.desk.events, (std::vector<std::string>{"Stored", "HandOff"}));
  ASSERT_TRUE(rig.station.lastArchivedId);
  const auto archived = Archive::Open(rig.archivePath)->Load(*rig.station.lastArchivedId);
  ASSERT_TRUE(archived);
  EXPECT_TRUE(SameReadout(archived->readout, CompleteReadout()));
  ASSERT_EQ(archived->documents.size(), 1u);
  EXPECT_EQ(archived->documents[0].format, "csv");
  // The document's path is the scratch folder with the name the station suggests.
  EXPECT_EQ(archived->documents[0].path, rig.folder / "ZOR1.CSV");
  EXPECT_EQ(archived->documents[0].writtenAt, 5000);
  EXPECT_TRUE(rig.desk.errors.empty());
}

TEST(StationArchiving, EveryReadoutWithRecordsIsKeptWhateverBecomesOfTheDocument) {
  const struct {
    const char* name;
    Completeness completeness;
    bool dialogConfirmed;
    bool archived;
    size_t documents;
  } cases[] = {
      {"complete", {State::Complete, 2, 2, {}}, true, true, 1},
      {"empty memory", {State::Complete, 0, 0, {}}, true, true, 1},
      {"format dialog cancelled", {State::Complete, 2, 2, {}}, false, true, 0},
      {"read cancelled", {State::Cancelled, 1, 2, {}}, true, true, 1},
      {"lost reply", {State::Interrupted, 1, 2, {}}, true, true, 1},
      {"error after a record", {State::Failed, 1, 2, {}}, true, true, 1},
      {"error before any record", {State::Failed, 0, 2, {}}, true, false, 0},
      {"cancelled before any record", {State::Cancelled, 0, 2, {}}, true, false, 0},
  };
  // An empty memory read completely is still kept, a failed or cancelled read with zero records is
  // not, and a cancelled format dialog keeps the readout with no document.
  for (const auto& c : cases) {
    StationRig rig;
    rig.desk.yesNoAnswers = {true};  // "Export what was read?" Yes
    rig.desk.confirmSelection = c.dialogConfirmed;
    Readout r = HostileReadout();
    r.completeness = c.completeness;
    DeliverReadout(rig.station, r);
    EXPECT_EQ(rig.Archived(), c.archived ? 1u : 0u) << c.name;
    EXPECT_EQ(rig.station.lastArchivedId.has_value(), c.archived) << c.name;
    // Only a kept readout can be loaded to count its documents.
    if (rig.station.lastArchivedId) {
      EXPECT_EQ(Archive::Open(rig.archivePath)->Load(*rig.station.lastArchivedId)->documents.size(), c.documents)
          << c.name;
    }
  }
}

TEST(StationArchiving, WhatWasReadIsKeptAlsoWhenItIsNotExported) {
  StationRig rig;
  Readout r = HostileReadout();  // interrupted after 1 of 2 records
  // Declining to export the partial read still leaves the readout in the archive.
  EXPECT_EQ(DeliverReadout(rig.station, r), Outcome::Declined) << "Export what was read? No";
  EXPECT_EQ(rig.desk.handOffs, 0);
  EXPECT_EQ(rig.Archived(), 1u);

  // The window closing during the read: nothing more is asked or written, but the records stay.
  rig.station.exitRequested = true;
  // With the exit flag set the delivery reports Incomplete and asks nothing further, the question
  // count staying at the one from the first delivery, yet it still stores a second readout.
  EXPECT_EQ(DeliverReadout(rig.station, r), Outcome::Incomplete);
  EXPECT_EQ(rig.Archived(), 2u);
  EXPECT_EQ(rig.desk.questions.size(), 1u);
}

TEST(StationArchiving, AnArchiveThatCannotBeUsedIsToldOnceAndTheExportGoesOn) {
  StationRig rig;
  // A plain file where the archive's folder should be makes the path unusable for creating any
  // archive.
  WriteBytes(rig.folder / "not-a-folder", "x");
  const std::string path = rig.folder / "not-a-folder/readouts.sqlite";
  rig.station.archive.SetPath(path);
  // The same broken path serves two deliveries: both write their documents, but only the first
  // raises an error.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(DeliverReadout(rig.station, CompleteReadout()), Outcome::Done);
  EXPECT_EQ(rig.desk.openedDocuments.size(), 2u) << "both documents were written";
  const std::vector<std::string> errors = rig.desk.errorTexts;
  ASSERT_EQ(errors.size(), 1u);
  // The message names the path, so the user can see which file could not be used.
  EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
  EXPECT_FALSE(rig.station.lastArchivedId);
}

TEST(StationArchiving, AForeignFileIsToldAndKeptAsItWas) {
  StationRig rig;
  // A file that is not a database sits at the archive's path.
  WriteBytes(rig.archivePath, "not a database at all, but someone's notes\n");
  DeliverReadout(rig.station, CompleteReadout());
  // Its bytes are unchanged afterwards, so the failed open never wrote into it.
  EXPECT_EQ(ReadBytes(rig.archivePath), "not a database at all, but someone's notes\n");
  ASSERT_EQ(rig.desk.errorTexts.size(), 1u);
  EXPECT_NE(rig.desk.errorTexts[0].find("not a readout archive"), std::string::npos);
  EXPECT_EQ(rig.desk.openedDocuments.size(), 1u);
}

TEST(StationArchiving, WithoutAPathNothingIsKept) {
  StationRig rig;
  // An empty path turns archiving off: no file is created and no error shown, while the export
  // still finishes.
  rig.station.archive.SetPath("");
  EXPECT_EQ(DeliverReadout(rig.station, CompleteReadout()), Outcome::Done);
  EXPECT_FALSE(rig.station.lastArchivedId);
  EXPECT_FALSE(std::filesystem::exists(rig.archivePath));
  EXPECT_TRUE(rig.desk.errors.empty());
}

// The real instrument's readout, written directly and again from the archive, in every format
// that makes a file.
TEST_F(ArchiveTest, AnArchivedReadoutExportedAgainGivesTheDirectExportsBytes) {
  VirtualClock clock;
  VirtualDesk virtualDesk{clock};
  Station station(virtualDesk, clock);
  station.archive.SetPath(path);
  station.settings.FieldSelected.fill(true);
  station.settings.InsertUnits = true;
  station.settings.TimeStamp = true;
  station.settings.NumberRows = true;
  // A fixed local time keeps any time stamps equal between the direct export and each re-export.
  station.engine.LocalTime = [] {
    std::tm t{};
    t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 8, t.tm_hour = 14, t.tm_min = 3, t.tm_sec = 27;
    return t;
  };
  station.engine.ExportStyle = TZorExportStyle::xsFile;
  // The fixture's settings follow the station's, so the readout is read with the settings the
  // station exports with.
  settings = station.settings;
  const Readout read = ReadInstrument(1796725380);
  auto archive = OpenArchive();
  const ReadoutId id = archive->Store(read);
  const ArchivedReadout archived = *archive->Load(id);

  // Selects the format, points the virtual save dialog at a name unique to the run and format,
  // runs the given export and returns the bytes of the file written.
  const auto write = [&](TZorExportType type, const std::string& name, const auto& export_) {
    station.engine.SetExportType(type);
    virtualDesk.saveName = folder / (name + "_" + std::string(FormatOf(type).id));  // TXT and tab share an extension
    const ExportResult result = export_();
    EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
    return ReadBytes(result.target);
  };
  Settings today = station.settings;
  Settings other = today;
  // One minus the index swaps 0 and 1, so the decimal delimiter always differs from today's.
  other.DecimalDelimiterIndex = 1 - today.DecimalDelimiterIndex;
  other.FieldSelected[field::CO] = false;
  other.NumberRows = false;
  size_t formats = 0;
  for (const ExportFormat& format : ExportFormats()) {
    if (format.filterName == nullptr) continue;  // the clipboard writes no file
    // The report is drawn by the front ends' renderer and dated inside: its own tests.
    if (format.type == TZorExportType::xtPDF) continue;
    ++formats;
    // Each round resets to today's settings because the previous round ended with other in place.
    station.settings = today;
    // With the name the delivery of a read suggests: the workbook carries it in its properties.
    const std::string direct = write(format.type, "direct", [&] {
      return station.HandOff(read.grid, &read);
    });
    // The Current layout with unchanged settings must give exactly the direct export's bytes.
    const std::string again = write(format.type, "again", [&] { return ExportArchived(station, archived, ArchivedLayout::Current); });
    EXPECT_TRUE(SameBytes(again, direct)) << format.id << " decoded again with the same settings";
    station.settings = other;
    // The AsRead layout uses what was stored with the readout, so the changed settings must not
    // show.
    const std::string asRead = write(format.type, "as-read", [&] { return ExportArchived(station, archived, ArchivedLayout::AsRead); });
    EXPECT_TRUE(SameBytes(asRead, direct)) << format.id << " as read, whatever today's settings";
    // The Current layout under the changed settings must show them, which also shows the
    // comparisons above could fail.
    const std::string changed = write(format.type, "changed", [&] { return ExportArchived(station, archived, ArchivedLayout::Current); });
    EXPECT_NE(changed, direct) << format.id << " with today's other settings";
  }
  // Each re-export is noted in the readout's record.
  const auto documents = archive->Load(id)->documents;
  // Three re-exports per format are noted; the direct exports add none to this record, or the
  // count would be four per format.
  EXPECT_EQ(documents.size(), 3 * formats);
}

}  // namespace
}  // namespace zemat::testing
