// Writing to the archive: a readout in one transaction, a document added to its record, a
// readout removed.
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <map>
#include <utility>

#include "archive/archive_db.h"
#include "archive/archive_text.h"
#include "archive/grid_blob.h"

namespace zemat {

namespace {

// One character per field, in the order of FieldSelected; for example selected, unselected,
// selected gives "101".
std::string FieldsText(const Settings& settings) {
  std::string fields;
  for (const bool selected : settings.FieldSelected) fields += selected ? '1' : '0';
  return fields;
}

// Binding the pointer with its size stores a blob of exactly those bytes, so NULs and any other
// byte inside a reply or cell are kept.
void BindBlob(SQLite::Statement& statement, int index, const std::string& bytes) {
  statement.bind(index, bytes.data(), static_cast<int>(bytes.size()));
}

// An empty optional binds SQL NULL through the index-only bind, so a value the grid lacked stays
// NULL in the table rather than becoming 0.
template <typename Value>
void BindOptional(SQLite::Statement& statement, int index, const std::optional<Value>& value) {
  if (value) {
    statement.bind(index, *value);
  } else {
    statement.bind(index);
  }
}

// Commits without waiting for the disk while it lives (where every store waits for it).
class RelaxedSync {
 public:
  RelaxedSync(SQLite::Database& db, bool active) : db_(db), active_(active) {
    if (active_) db_.exec("PRAGMA synchronous = NORMAL");
  }
  // Restores FULL on leaving the scope; the exception is swallowed because a destructor must not
  // throw.
  ~RelaxedSync() {
    try {
      if (active_) db_.exec("PRAGMA synchronous = FULL");
    } catch (const SQLite::Exception&) {
      // The pragma only fails on a broken connection, which the next store reports.
    }
  }
  RelaxedSync(const RelaxedSync&) = delete;
  RelaxedSync& operator=(const RelaxedSync&) = delete;

 private:
  SQLite::Database& db_;
  bool active_;
};

}  // namespace

// Writes the readouts row, then its grid blob, replies and undecodable records, all referencing
// the new id. It opens no transaction of its own: Store wraps it with InsertPlantRows so that a
// failure anywhere leaves none of these rows.
ReadoutId InsertReadout(SQLite::Database& db, const Readout& readout) {
  const InstrumentIdentity& who = readout.instrument;
  const Settings& s = readout.settings;
  const Completeness& c = readout.completeness;
  SQLite::Statement insert(db, R"sql(
    INSERT INTO readouts (family, read_at, unit, serial, version, records, customers, extra, inspectors,
      capacity, used, fields, date_format, year_format, decimal_delimiter, insert_headline, insert_units,
      time_stamp, number_rows, vers23_protocol, state, read_count, total_count, grid_rows)
    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  )sql");
  // A running index binds the placeholders in the column order of the INSERT, 24 in all; adding a
  // column means adding its bind at the same position.
  int i = 0;
  insert.bind(++i, FamilyWord(readout.family));
  insert.bind(++i, static_cast<int64_t>(readout.readAt));
  insert.bind(++i, TextToStored(who.unit));
  insert.bind(++i, TextToStored(who.serialNumber));
  insert.bind(++i, TextToStored(who.version));
  for (const int counter : {who.records, who.customers, who.extra, who.inspectors, who.capacity, who.used})
    insert.bind(++i, counter);
  insert.bind(++i, FieldsText(s));
  for (const int index : {s.DateFormatIndex, s.YearFormatIndex, s.DecimalDelimiterIndex}) insert.bind(++i, index);
  for (const bool flag : {s.InsertHeadline, s.InsertUnits, s.TimeStamp, s.NumberRows, s.Vers23Protocol})
    insert.bind(++i, flag ? 1 : 0);
  insert.bind(++i, StateName(c.state));
  insert.bind(++i, c.read);
  insert.bind(++i, c.total);
  // Data rows only: the heading row is subtracted, and an empty grid gives 0 instead of -1; a grid
  // of 5 rows stores 4.
  insert.bind(++i, std::max(readout.grid.RowCount() - 1, 0));
  insert.exec();
  // The rowid just assigned to the readouts row, which each child row below uses as its
  // readout_id.
  const ReadoutId id = db.getLastInsertRowid();

  SQLite::Statement grid(db, "INSERT INTO grids (readout_id, cells) VALUES (?, ?)");
  grid.bind(1, id);
  const std::string cells = EncodeGrid(readout.grid);
  BindBlob(grid, 2, cells);
  grid.exec();

  SQLite::Statement reply(
      db, "INSERT INTO replies (readout_id, seq, step, command, reply, answered, counts) VALUES (?, ?, ?, ?, ?, ?, ?)");
  // seq numbers the replies 0, 1, 2 in the order the readout holds them, which together with the
  // readout id forms the primary key.
  int seq = 0;
  for (const RawReply& r : readout.replies) {
    reply.bind(1, id);
    reply.bind(2, seq++);
    reply.bind(3, r.step);
    BindBlob(reply, 4, r.command);
    BindBlob(reply, 5, r.reply);
    reply.bind(6, r.answered ? 1 : 0);
    reply.bind(7, r.counts ? 1 : 0);
    reply.exec();
    // reset lets the same prepared statement run again with the next reply's bindings.
    reply.reset();
  }

  SQLite::Statement undecodable(db, "INSERT INTO undecodable (readout_id, record_index, reason) VALUES (?, ?, ?)");
  for (const UndecodableRecord& u : c.undecodable) {
    undecodable.bind(1, id);
    undecodable.bind(2, u.index);
    undecodable.bind(3, TextToStored(u.reason));
    undecodable.exec();
    undecodable.reset();
  }
  return id;
}

// Also used by the schema step for readouts already stored. The map keeps each (plant, customer)
// pair once, and has_values is an OR over its rows: two rows of plant "P1", one without values and
// one with an eta, give a single line with has_values 1.
void InsertPlantRows(SQLite::Database& db, ReadoutId id, const std::vector<PlantRow>& rows) {
  // Each plant (and customer) of the readout once, for the filter and the list of plants.
  std::map<std::pair<std::string, std::string>, bool> plants;
  for (const PlantRow& row : rows)
    plants[{row.plant, row.customer}] |= row.eta || row.co || row.o2 || row.flueTemperature;
  SQLite::Statement plant(db, "INSERT INTO readout_plants (readout_id, plant, customer, has_values) VALUES (?, ?, ?, ?)");
  for (const auto& [key, hasValues] : plants) {
    plant.bind(1, id);
    plant.bind(2, TextToStored(key.first));
    plant.bind(3, TextToStored(key.second));
    plant.bind(4, hasValues ? 1 : 0);
    plant.exec();
    plant.reset();
  }

  SQLite::Statement insert(db, R"sql(
    INSERT INTO plant_rows (readout_id, row, plant, customer, serial, measured_at, eta, co, o2, flue_temp)
    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  )sql");
  for (const PlantRow& row : rows) {
    insert.bind(1, id);
    insert.bind(2, row.row);
    insert.bind(3, TextToStored(row.plant));
    insert.bind(4, TextToStored(row.customer));
    insert.bind(5, TextToStored(row.serialNumber));
    insert.bind(6, row.measuredAt);
    BindOptional(insert, 7, row.eta);
    BindOptional(insert, 8, row.co);
    BindOptional(insert, 9, row.o2);
    BindOptional(insert, 10, row.flueTemperature);
    insert.exec();
    insert.reset();
  }
}

ReadoutId Archive::Store(const Readout& readout) {
  if (ReadOnly()) throw ReadOnlyError(*impl_);
  // Decoded before the transaction: the file is locked only while it is written.
  const std::vector<PlantRow> plantRows = PlantRowsOf(readout);
  try {
    // IMMEDIATE takes the write lock when the transaction begins, so a competing writer makes it
    // fail here rather than after some rows are written.
    SQLite::Transaction transaction(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
    const ReadoutId id = InsertReadout(impl_->db, readout);
    InsertPlantRows(impl_->db, id, plantRows);
    // The hook runs after every insert but before the commit; if it throws, the uncommitted
    // transaction is rolled back when it goes out of scope.
    if (impl_->beforeCommit) impl_->beforeCommit();
    transaction.commit();
    return id;
  } catch (const SQLite::Exception& error) {
    // Any SQLite error, including one from the commit, leaves nothing stored, since the
    // transaction rolls back on leaving the try block.
    throw TranslateError(error, impl_->path, "archiving the readout");
  }
}

void Archive::AddDocument(ReadoutId id, const ArchivedDocument& document) {
  if (ReadOnly()) throw ReadOnlyError(*impl_);
  try {
    // A document's note waits for no disk flush: the readout itself is safe already, and the next
    // store or the checkpoint at the end takes the note to the disk.
    const RelaxedSync relaxed(impl_->db, impl_->syncEveryStore);
    // No explicit transaction: the single insert commits on its own.
    SQLite::Statement insert(impl_->db,
                             "INSERT INTO documents (readout_id, written_at, format, path) VALUES (?, ?, ?, ?)");
    insert.bind(1, id);
    insert.bind(2, static_cast<int64_t>(document.writtenAt));
    insert.bind(3, document.format);
    insert.bind(4, document.path);
    insert.exec();
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "noting the document in the archive");
  }
}

// Removing the readouts row takes its children with it through the cascades of the schema.
bool Archive::Delete(ReadoutId id) {
  if (ReadOnly()) throw ReadOnlyError(*impl_);
  try {
    SQLite::Statement remove(impl_->db, "DELETE FROM readouts WHERE id = ?");
    remove.bind(1, id);
    // exec gives the number of rows changed, so an id that is not in the archive returns false.
    return remove.exec() > 0;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "deleting the readout");
  }
}

}  // namespace zemat
