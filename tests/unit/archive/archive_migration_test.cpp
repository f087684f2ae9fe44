// An archive of the first schema, as that version wrote it, opened by this one: brought up to
// date in one step with every readout intact; a migration that fails leaves the file as it was.
#include <SQLiteCpp/Database.h>

#include "archive/decode_again.h"
#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

void MakeVersion1(const std::string& path, const std::string& extraSql = "") {
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(ReadBytes(TestDataPath("archive/version1.sql")) + extraSql);
}

int UserVersion(const std::string& path) {
  SQLite::Database db(path);
  return db.execAndGet("PRAGMA user_version").getInt();
}

TEST_F(ArchiveTest, AVersionOneArchiveIsMigratedWithItsReadouts) {
  MakeVersion1(path);
  ASSERT_EQ(UserVersion(path), 1);
  auto archive = OpenArchive();
  EXPECT_FALSE(archive->ReadOnly());
  EXPECT_EQ(UserVersion(path), 2);

  const std::vector<ArchiveEntry> entries = archive->List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].serialNumber, "47012345");
  EXPECT_EQ(entries[0].rows, 6);
  EXPECT_EQ(StateWord(entries[0]), "complete");

  const std::optional<ArchivedReadout> loaded = archive->Load(entries[0].id);
  ASSERT_TRUE(loaded);
  const Readout& r = loaded->readout;
  EXPECT_EQ(r.grid.Cell(2, 0), "Codice impianto  ");
  EXPECT_EQ(r.grid.Cell(2, 2), "CUST-1000       ");
  ASSERT_EQ(loaded->documents.size(), 1u);
  EXPECT_EQ(loaded->documents[0].path, "/home/tech/readout.CSV");
  // The replies came through whole: decoded again they give the grid that was read.
  EXPECT_TRUE(SameGrid(DecodeAgain(r, r.settings), r.grid));

  // The new plant rows were found in the readouts already kept.
  const std::vector<PlantSummary> plants = archive->Plants();
  ASSERT_EQ(plants.size(), 2u);
  EXPECT_EQ(plants[0].plant, "CUST-1000");
  EXPECT_EQ(archive->List({"cust-1001", ""}).size(), 1u);
  EXPECT_FALSE(archive->History("CUST-1000").empty());

  EXPECT_NO_THROW(archive->Store(HostileReadout()));
}

TEST_F(ArchiveTest, AMigrationThatFailsLeavesTheFileAsItWas) {
  // A table in the way of the second step.
  MakeVersion1(path, "CREATE TABLE plant_rows (x);");
  EXPECT_THROW(OpenArchive(), ArchiveError);
  EXPECT_EQ(UserVersion(path), 1);
  SQLite::Database db(path);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM replies").getInt(), 40);
}

}  // namespace
}  // namespace zemat::testing
