#include "archive/archive_schema.h"

#include <SQLiteCpp/Statement.h>

#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_db.h"

namespace zemat {

namespace {

// Version 1: the readout as read, in its own tables. Texts of the instrument are UTF-8; replies
// and grid cells are the bytes received.
void CreateReadoutTables(SQLite::Database& db) {
  // Every child table references readouts with ON DELETE CASCADE, so removing a readouts row also
  // drops its grid, replies, undecodable records and documents; SQLite applies such cascades only
  // on a connection with foreign-key enforcement on. The grid is keyed by the readout alone, so
  // each readout has at most one grid, while replies are keyed by readout and seq to keep their
  // order.
  db.exec(R"sql(
    CREATE TABLE readouts (
      id INTEGER PRIMARY KEY,
      family TEXT NOT NULL,
      read_at INTEGER NOT NULL,
      unit TEXT NOT NULL,
      serial TEXT NOT NULL,
      version TEXT NOT NULL,
      records INTEGER NOT NULL,
      customers INTEGER NOT NULL,
      extra INTEGER NOT NULL,
      inspectors INTEGER NOT NULL,
      capacity INTEGER NOT NULL,
      used INTEGER NOT NULL,
      fields TEXT NOT NULL,
      date_format INTEGER NOT NULL,
      year_format INTEGER NOT NULL,
      decimal_delimiter INTEGER NOT NULL,
      insert_headline INTEGER NOT NULL,
      insert_units INTEGER NOT NULL,
      time_stamp INTEGER NOT NULL,
      number_rows INTEGER NOT NULL,
      vers23_protocol INTEGER NOT NULL,
      state TEXT NOT NULL,
      read_count INTEGER NOT NULL,
      total_count INTEGER NOT NULL,
      grid_rows INTEGER NOT NULL
    );
    CREATE INDEX readouts_by_time ON readouts(read_at, id);
    CREATE INDEX readouts_by_serial ON readouts(serial);
    CREATE TABLE grids (
      readout_id INTEGER PRIMARY KEY REFERENCES readouts(id) ON DELETE CASCADE,
      cells BLOB NOT NULL
    );
    CREATE TABLE replies (
      readout_id INTEGER NOT NULL REFERENCES readouts(id) ON DELETE CASCADE,
      seq INTEGER NOT NULL,
      step TEXT NOT NULL,
      command BLOB NOT NULL,
      reply BLOB NOT NULL,
      answered INTEGER NOT NULL,
      counts INTEGER NOT NULL,
      PRIMARY KEY (readout_id, seq)
    ) WITHOUT ROWID;
    CREATE TABLE undecodable (
      readout_id INTEGER NOT NULL REFERENCES readouts(id) ON DELETE CASCADE,
      record_index INTEGER NOT NULL,
      reason TEXT NOT NULL
    );
    CREATE INDEX undecodable_by_readout ON undecodable(readout_id);
    CREATE TABLE documents (
      id INTEGER PRIMARY KEY,
      readout_id INTEGER NOT NULL REFERENCES readouts(id) ON DELETE CASCADE,
      written_at INTEGER NOT NULL,
      format TEXT NOT NULL,
      path TEXT NOT NULL
    );
    CREATE INDEX documents_by_readout ON documents(readout_id);
  )sql");
}

// Version 2: the plant rows of a plant's history and, one line per readout and plant, what the
// filter by customer or plant code searches; found by decoding every readout already kept.
void AddPlantRows(SQLite::Database& db) {
  // plant_rows is keyed by readout and grid row, and its index on (plant, measured_at) lets one
  // plant's history be read in time order; readout_plants holds each (plant, customer) pair of a
  // readout once.
  db.exec(R"sql(
    CREATE TABLE plant_rows (
      readout_id INTEGER NOT NULL REFERENCES readouts(id) ON DELETE CASCADE,
      row INTEGER NOT NULL,
      plant TEXT NOT NULL,
      customer TEXT NOT NULL,
      serial TEXT NOT NULL,
      measured_at TEXT NOT NULL,
      eta REAL,
      co REAL,
      o2 REAL,
      flue_temp REAL,
      PRIMARY KEY (readout_id, row)
    ) WITHOUT ROWID;
    CREATE INDEX plant_rows_by_plant ON plant_rows(plant, measured_at);
    CREATE TABLE readout_plants (
      readout_id INTEGER NOT NULL REFERENCES readouts(id) ON DELETE CASCADE,
      plant TEXT NOT NULL,
      customer TEXT NOT NULL,
      has_values INTEGER NOT NULL,
      PRIMARY KEY (readout_id, plant, customer)
    ) WITHOUT ROWID;
    CREATE INDEX readout_plants_by_plant ON readout_plants(plant);
  )sql");
  // Every id is gathered before any plant row is written, so the SELECT has finished before the
  // inserts into other tables begin.
  std::vector<ReadoutId> ids;
  SQLite::Statement all(db, "SELECT id FROM readouts ORDER BY id");
  while (all.executeStep()) ids.push_back(all.getColumn(0).getInt64());
  // A readout that ReadReadout cannot give back gets no plant rows and the step goes on, and a
  // grid with no customer column yields an empty list, which inserts nothing.
  for (const ReadoutId id : ids)
    if (const std::optional<Readout> readout = ReadReadout(db, id)) InsertPlantRows(db, id, PlantRowsOf(*readout));
}

using Step = void (*)(SQLite::Database&);
// Step i brings a file of version i to version i + 1. Only ever append.
const Step kSteps[] = {&CreateReadoutTables, &AddPlantRows};
// The number of steps must equal the schema version: step i moves version i to i + 1, so two steps
// take a version-0 file to version 2.
static_assert(static_cast<int>(std::size(kSteps)) == kArchiveSchemaVersion);

}  // namespace

void MigrateArchive(SQLite::Database& db, int from) {
  for (int version = from; version < kArchiveSchemaVersion; ++version) kSteps[version](db);
  db.exec("PRAGMA application_id = " + std::to_string(kArchiveApplicationId));
  db.exec("PRAGMA user_version = " + std::to_string(kArchiveSchemaVersion));
}

}  // namespace zemat
