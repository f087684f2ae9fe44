// Storing, listing, loading and deleting readouts, and what the archive answers about them.
#include <SQLiteCpp/Database.h>

#include <set>

#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

using State = Completeness::State;

// Takes the readout by value and returns a copy with only the serial number and read time
// replaced, so several otherwise identical readouts can be stored and told apart by serial and by
// time.
Readout WithSerial(Readout r, const std::string& serial, std::time_t readAt) {
  r.instrument.serialNumber = serial;
  r.readAt = readAt;
  return r;
}

// Opens its own connection to the file, so it counts what was committed to disk rather than what
// an open archive holds; the table name is pasted into the SQL text, so callers pass fixed names
// only.
int64_t CountRows(const std::string& path, const std::string& table) {
  SQLite::Database db(path);
  return db.execAndGet("SELECT count(*) FROM " + table).getInt64();
}

// Storing through one archive object and loading through a fresh one shows the readout comes back
// from the file itself and not from anything the first object kept in memory.
TEST_F(ArchiveTest, StoreAndLoadGiveBackEveryByte) {
  const Readout hostile = HostileReadout();
  ReadoutId id = 0;
  {
    // The inner scope closes this archive before the second one opens the same file.
    auto archive = OpenArchive();
    id = archive->Store(hostile);
  }
  auto archive = OpenArchive();
  const std::optional<ArchivedReadout> loaded = archive->Load(id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->id, id);
  EXPECT_TRUE(SameReadout(loaded->readout, hostile));
  // A freshly stored readout has no documents until AddDocument notes one.
  EXPECT_TRUE(loaded->documents.empty());

  const std::optional<ArchiveEntry> entry = archive->Entry(id);
  ASSERT_TRUE(entry);
  // These expectations follow what HostileReadout builds: three rows, an interrupted read and two
  // replies that could not be decoded.
  EXPECT_EQ(entry->serialNumber, hostile.instrument.serialNumber);
  EXPECT_EQ(entry->unit, "RZ470 Plus");
  EXPECT_EQ(entry->rows, 3);
  EXPECT_EQ(entry->state, State::Interrupted);
  EXPECT_EQ(entry->undecodable, 2);
  EXPECT_EQ(StateWord(*entry), "incomplete");
  // The id after the only stored one finds nothing, and Load answers with an empty optional rather
  // than throwing.
  EXPECT_FALSE(archive->Load(id + 1));

  // Other tools read the instrument's texts as UTF-8.
  SQLite::Database raw(path);
  // The column holds the serial converted to UTF-8, so its raw bytes differ from the readout's own
  // serial while Load above still gave those back exactly.
  EXPECT_EQ(raw.execAndGet("SELECT serial FROM readouts").getString(), "47\xC2\xB0" "0123;\"7\"");
}

TEST_F(ArchiveTest, ListIsNewestFirstAndFindsSerialCustomerOrPlantCode) {
  auto archive = OpenArchive();
  const ReadoutId older = archive->Store(WithSerial(HostileReadout(), "AB-100", 1000));
  const ReadoutId newer = archive->Store(WithSerial(HostileReadout(), "XY-200", 3000));
  // This readout and the one before share the time 3000; it is listed first, so ties in time fall
  // back to the later stored id.
  const ReadoutId sameTime = archive->Store(WithSerial(HostileReadout(), "xy-300", 3000));
  const ReadoutId plant = archive->Store(ReadInstrument(2000));  // customers CUST-1000, CUST-1001

  // Reduces a listing to its ids so each case compares as one vector in listing order.
  const auto ids = [&](const ArchiveFilter& filter) {
    std::vector<ReadoutId> out;
    for (const ArchiveEntry& e : archive->List(filter)) out.push_back(e.id);
    return out;
  };
  // The text part matches loosely across serials and plant codes, while the serial part must equal
  // a whole serial number, as the XY-200 and XY cases show.
  const struct {
    ArchiveFilter filter;
    std::vector<ReadoutId> expected;
  } cases[] = {
      {{}, {sameTime, newer, plant, older}},
      {{"xy", ""}, {sameTime, newer}},  // any case, any part
      {{"cust-1001", ""}, {plant}},     // a plant code of a measurement row
      {{"47012345", ""}, {plant}},
      {{"%", ""}, {}},                  // the filter's own wildcards are plain characters
      {{"_", ""}, {}},
      {{"", "XY-200"}, {newer}},        // an exact serial number
      {{"", "XY"}, {}},
      {{"nobody", ""}, {}},
  };
  // Each case prints its filter on failure, since the table itself carries no names.
  for (const auto& c : cases)
    EXPECT_EQ(ids(c.filter), c.expected) << "filter '" << c.filter.text << "' serial '" << c.filter.serial << "'";
}

TEST_F(ArchiveTest, DeleteRemovesTheReadoutWithEverythingItHad) {
  ReadoutId kept = 0, gone = 0;
  {
    auto archive = OpenArchive();
    // The first readout is kept as a value so that, after the second is deleted, it can be
    // compared whole, showing deletion touches only the chosen id.
    const Readout first = ReadInstrument(1000);
    kept = archive->Store(first);
    gone = archive->Store(ReadInstrument(2000));
    archive->AddDocument(gone, {2001, "csv", "/tmp/x.CSV"});
    EXPECT_TRUE(archive->Delete(gone));
    // A second Delete of the same id answers false, so Delete reports whether there was anything
    // to remove.
    EXPECT_FALSE(archive->Delete(gone));
    EXPECT_FALSE(archive->Load(gone));
    ASSERT_TRUE(archive->Load(kept));
    EXPECT_TRUE(SameReadout(archive->Load(kept)->readout, first));
  }
  // Each table with a readout_id column is checked directly in the file, after the scope above
  // closed the archive, for rows the deleted readout left behind.
  for (const char* table : {"grids", "replies", "plant_rows", "readout_plants", "documents", "undecodable"}) {
    SQLite::Database db(path);
    EXPECT_EQ(db.execAndGet(std::string("SELECT count(*) FROM ") + table + " WHERE readout_id = " +
                            std::to_string(gone)).getInt64(), 0)
        << table;
  }
  // The kept readout's replies remain, so the zero counts above come from the WHERE clause and not
  // from an emptied table.
  EXPECT_GT(CountRows(path, "replies"), 0);
}

TEST_F(ArchiveTest, DocumentsAreNotedWithTheirFormatAndPath) {
  auto archive = OpenArchive();
  const ReadoutId id = archive->Store(HostileReadout());
  // A path with a non-ASCII name and a space, and a clipboard entry whose path is only a word, are
  // both kept as given.
  archive->AddDocument(id, {100, "xls", "/home/tech/Müller readout.XLS"});
  archive->AddDocument(id, {200, "clipboard", "clipboard"});
  const auto loaded = archive->Load(id);
  // Documents come back in the order they were added, as the index checks below rely on.
  ASSERT_EQ(loaded->documents.size(), 2u);
  EXPECT_EQ(loaded->documents[0].format, "xls");
  EXPECT_EQ(loaded->documents[0].path, "/home/tech/Müller readout.XLS");
  EXPECT_EQ(loaded->documents[1].writtenAt, 200);
  // The entry's documents field is a count, not the list.
  EXPECT_EQ(archive->Entry(id)->documents, 2);
  // Unlike Load and Delete, which answer empty or false for an unknown id, AddDocument throws.
  EXPECT_THROW(archive->AddDocument(id + 1, {300, "csv", "x"}), ArchiveError);  // no such readout
}

TEST_F(ArchiveTest, LastCompleteIsTheNewestWholeReadOfTheSameMemory) {
  auto archive = OpenArchive();
  const Readout read = ReadInstrument(1000);
  const ReadoutId complete = archive->Store(read);
  // The cancelled copy is newer, so finding the older id shows LastComplete skips readouts whose
  // state is not Complete.
  Readout cancelled = read;
  cancelled.readAt = 2000;
  cancelled.completeness.state = State::Cancelled;
  archive->Store(cancelled);

  const auto found = archive->LastComplete(Family::B, read.instrument);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, complete);

  // A different record count, another family or another serial each make another memory, and none
  // of them finds the stored readout.
  InstrumentIdentity moreRecords = read.instrument;
  moreRecords.records += 1;
  EXPECT_FALSE(archive->LastComplete(Family::B, moreRecords));
  EXPECT_FALSE(archive->LastComplete(Family::C, read.instrument));
  InstrumentIdentity otherSerial = read.instrument;
  otherSerial.serialNumber = "47012346";
  EXPECT_FALSE(archive->LastComplete(Family::B, otherSerial));
}

TEST_F(ArchiveTest, APlantsHistoryCountsEachMeasurementOnce) {
  auto archive = OpenArchive();
  const ReadoutId first = archive->Store(ReadInstrument(1000));
  // The second read stores a readout of its own but holds no measurement the history does not
  // already have.
  archive->Store(ReadInstrument(2000));  // the same memory read again: nothing new
  // A year later: the test series of customer 1 (CUST-1000) measured again, with a better efficiency.
  ASSERT_EQ(model->records[1].customer, 1);
  auto& series = std::get<sim::family_b::TestSeries>(model->records[1].record);
  series.when.year += 1;
  // eta10 is kept in tenths, so 955 comes back as 95.5 in the history below.
  series.mean.eta10 = 955;
  const ReadoutId later = archive->Store(ReadInstrument(3000));

  const std::vector<PlantSummary> plants = archive->Plants();
  ASSERT_EQ(plants.size(), 2u);
  EXPECT_EQ(plants[0].plant, "CUST-1000");
  // CUST-1000 appears in all three stored readouts, so its summary counts 3.
  EXPECT_EQ(plants[0].readouts, 3);
  EXPECT_EQ(plants[1].plant, "CUST-1001");
  EXPECT_EQ(archive->PlantsOf(later), (std::vector<std::string>{"CUST-1000", "CUST-1001"}));

  const std::vector<PlantPoint> history = archive->History(plants[0].plant);
  ASSERT_GE(history.size(), 2u);
  // measuredAt is text here, and the history must never step back in it; equal neighbours are
  // allowed.
  for (size_t i = 1; i < history.size(); ++i) EXPECT_LE(history[i - 1].measuredAt, history[i].measuredAt);
  std::set<std::string> seen;
  for (const PlantPoint& p : history) {
    // A measurement is known by its time and serial number together; the same pair twice would
    // mean the repeated read was counted again.
    EXPECT_TRUE(seen.insert(p.measuredAt + p.serialNumber).second) << "counted twice: " << p.measuredAt;
    EXPECT_EQ(p.serialNumber, "47012345");
  }
  // The oldest point names the first readout holding that measurement, not the repeated read at
  // 2000, and the newest names the read after the change.
  EXPECT_EQ(history.front().readout, first);
  EXPECT_EQ(history.back().readout, later);
  ASSERT_TRUE(history.back().eta);
  EXPECT_DOUBLE_EQ(*history.back().eta, 95.5);
  EXPECT_TRUE(archive->History("CUST-9999").empty());
}

TEST_F(ArchiveTest, AReadoutWithoutPlantCodesOffersNoHistory) {
  auto archive = OpenArchive();
  archive->Store(HostileReadout());
  settings.FieldSelected.fill(false);  // the technician's selection does not matter
  settings.FieldSelected[field::O2] = true;
  sim::FamilyBOptions noCustomers;
  noCustomers.customerCount = 0;
  // Reconnecting the simulator with no customers makes the next read carry no plant codes at all.
  Connect(noCustomers);
  const ReadoutId id = archive->Store(ReadInstrument(1000));
  // The hostile readout stored first has no plant codes either, so the whole archive lists none.
  EXPECT_TRUE(archive->Plants().empty());
  EXPECT_TRUE(archive->PlantsOf(id).empty());
}

}  // namespace
}  // namespace zemat::testing
