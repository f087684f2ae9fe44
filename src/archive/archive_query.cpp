// Reading the archive: its list, one readout, the last complete readout of an instrument, the
// plants and their history.
#include <sqlite3.h>

#include <SQLiteCpp/Statement.h>

#include "archive/archive_db.h"
#include "archive/archive_text.h"
#include "archive/grid_blob.h"

namespace zemat {

namespace {

// The columns shared by List, Entry and LastComplete. EntryOf reads them by position 0 to 10, so
// their order must match it. The last two count each readout's undecodable records and documents.
constexpr const char* kEntryColumns = R"sql(
  r.id, r.family, r.read_at, r.unit, r.serial, r.grid_rows, r.state, r.read_count, r.total_count,
  (SELECT count(*) FROM undecodable u WHERE u.readout_id = r.id),
  (SELECT count(*) FROM documents d WHERE d.readout_id = r.id)
)sql";

// Reads the column's raw bytes, so no conversion takes place and embedded zero bytes survive. A
// NULL or empty column gives an empty string.
std::string Bytes(const SQLite::Column& column) {
  const int size = column.getBytes();
  if (size <= 0) return {};
  return std::string(static_cast<const char*>(column.getBlob()), static_cast<size_t>(size));
}

// Stored text is UTF-8 in the file; StoredToText turns it back into the program's Windows-1252.
std::string Text(const SQLite::Column& column) { return StoredToText(Bytes(column)); }

ArchiveEntry EntryOf(SQLite::Statement& row) {
  ArchiveEntry e;
  e.id = row.getColumn(0).getInt64();
  // A family word this code does not recognise falls back to Family::A.
  e.family = FamilyFromWord(Bytes(row.getColumn(1))).value_or(Family::A);
  e.readAt = static_cast<std::time_t>(row.getColumn(2).getInt64());
  e.unit = Text(row.getColumn(3));
  e.serialNumber = Text(row.getColumn(4));
  e.rows = row.getColumn(5).getInt();
  // A state this version does not know (a newer program's) reads as the most careful one.
  e.state = StateFromName(Bytes(row.getColumn(6))).value_or(Completeness::State::Failed);
  e.read = row.getColumn(7).getInt();
  e.total = row.getColumn(8).getInt();
  e.undecodable = row.getColumn(9).getInt();
  e.documents = row.getColumn(10).getInt();
  return e;
}

// A LIKE pattern that finds `text` anywhere, its own % and _ taken literally.
std::string Containing(const std::string& text) {
  std::string pattern = "%";
  for (const char c : text) {
    // The backslash is escaped too, because the queries declare it as the ESCAPE character.
    // Example: "10%_a" becomes "%10\%\_a%".
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

// SQL NULL stays nullopt, so a missing value is not confused with 0.0.
std::optional<double> OptionalReal(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getDouble();
}

// Reads nine columns from `first` in the fixed order of ReadReadout's SELECT (fields at 11 to
// vers23_protocol at 19). The fields text holds one character per field: only '1' selects it, a
// shorter text leaves the rest at their defaults, and extra characters are ignored.
Settings SettingsOf(SQLite::Statement& row, int first) {
  Settings s;
  const std::string fields = Bytes(row.getColumn(first));
  for (size_t i = 0; i < s.FieldSelected.size() && i < fields.size(); ++i) s.FieldSelected[i] = fields[i] == '1';
  s.DateFormatIndex = row.getColumn(first + 1).getInt();
  s.YearFormatIndex = row.getColumn(first + 2).getInt();
  s.DecimalDelimiterIndex = row.getColumn(first + 3).getInt();
  s.InsertHeadline = row.getColumn(first + 4).getInt() != 0;
  s.InsertUnits = row.getColumn(first + 5).getInt() != 0;
  s.TimeStamp = row.getColumn(first + 6).getInt() != 0;
  s.NumberRows = row.getColumn(first + 7).getInt() != 0;
  s.Vers23Protocol = row.getColumn(first + 8).getInt() != 0;
  return s;
}

}  // namespace

// Runs four queries: the head row, the grid, the replies in seq order and the undecodable records
// in insertion (rowid) order. With no head row it returns nothing, and a readout with no grid row
// keeps an empty grid. SQLite errors propagate, and Load translates them.
std::optional<Readout> ReadReadout(SQLite::Database& db, ReadoutId id) {
  SQLite::Statement head(db, R"sql(
    SELECT family, read_at, unit, serial, version, records, customers, extra, inspectors, capacity, used,
      fields, date_format, year_format, decimal_delimiter, insert_headline, insert_units, time_stamp,
      number_rows, vers23_protocol, state, read_count, total_count
    FROM readouts WHERE id = ?
  )sql");
  head.bind(1, id);
  if (!head.executeStep()) return std::nullopt;
  Readout r;
  r.family = FamilyFromWord(Bytes(head.getColumn(0))).value_or(Family::A);
  r.readAt = static_cast<std::time_t>(head.getColumn(1).getInt64());
  InstrumentIdentity& who = r.instrument;
  who.unit = Text(head.getColumn(2));
  who.serialNumber = Text(head.getColumn(3));
  who.version = Text(head.getColumn(4));
  who.records = head.getColumn(5).getInt();
  who.customers = head.getColumn(6).getInt();
  who.extra = head.getColumn(7).getInt();
  who.inspectors = head.getColumn(8).getInt();
  who.capacity = head.getColumn(9).getInt();
  who.used = head.getColumn(10).getInt();
  r.settings = SettingsOf(head, 11);
  r.completeness.state = StateFromName(Bytes(head.getColumn(20))).value_or(Completeness::State::Failed);
  r.completeness.read = head.getColumn(21).getInt();
  r.completeness.total = head.getColumn(22).getInt();

  SQLite::Statement grid(db, "SELECT cells FROM grids WHERE readout_id = ?");
  grid.bind(1, id);
  if (grid.executeStep()) {
    std::optional<StringGrid> cells = DecodeGrid(Bytes(grid.getColumn(0)));
    // A grid blob that does not decode is raised as SQLITE_CORRUPT, so TranslateError reports it
    // as NotAnArchive.
    if (!cells) throw SQLite::Exception("the grid of readout " + std::to_string(id) + " is damaged", SQLITE_CORRUPT);
    r.grid = std::move(*cells);
  }

  SQLite::Statement replies(
      db, "SELECT step, command, reply, answered, counts FROM replies WHERE readout_id = ? ORDER BY seq");
  replies.bind(1, id);
  while (replies.executeStep()) {
    // Step, command and reply stay raw bytes without text conversion; the two flags are true for
    // any non-zero integer.
    r.replies.push_back(RawReply{Bytes(replies.getColumn(0)), Bytes(replies.getColumn(1)), Bytes(replies.getColumn(2)),
                                 replies.getColumn(3).getInt() != 0, replies.getColumn(4).getInt() != 0});
  }

  SQLite::Statement undecodable(db, "SELECT record_index, reason FROM undecodable WHERE readout_id = ? ORDER BY rowid");
  undecodable.bind(1, id);
  while (undecodable.executeStep())
    r.completeness.undecodable.push_back({undecodable.getColumn(0).getInt(), Text(undecodable.getColumn(1))});
  return r;
}

// An empty filter.text matches every readout. Otherwise the text must occur in the serial or in a
// plant or customer of the readout, and a non-empty filter.serial must equal the serial exactly.
// SQLite's LIKE ignores case for ASCII letters only. Readouts read in the same second are ordered
// by the higher id first.
std::vector<ArchiveEntry> Archive::List(const ArchiveFilter& filter) const {
  try {
    SQLite::Statement query(impl_->db, std::string("SELECT ") + kEntryColumns + R"sql(
      FROM readouts r
      WHERE (?1 = '' OR r.serial LIKE ?2 ESCAPE '\' OR r.id IN (
               SELECT readout_id FROM readout_plants WHERE plant LIKE ?2 ESCAPE '\' OR customer LIKE ?2 ESCAPE '\'))
        AND (?3 = '' OR r.serial = ?3)
      ORDER BY r.read_at DESC, r.id DESC
    )sql");
    // The same text is bound twice: as-is for the empty test in ?1, and escaped as a pattern in
    // ?2.
    query.bind(1, TextToStored(filter.text));
    query.bind(2, Containing(TextToStored(filter.text)));
    query.bind(3, TextToStored(filter.serial));
    std::vector<ArchiveEntry> entries;
    while (query.executeStep()) entries.push_back(EntryOf(query));
    return entries;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "listing the readouts");
  }
}

std::optional<ArchiveEntry> Archive::Entry(ReadoutId id) const {
  try {
    SQLite::Statement query(impl_->db, std::string("SELECT ") + kEntryColumns + " FROM readouts r WHERE r.id = ?");
    query.bind(1, id);
    if (!query.executeStep()) return std::nullopt;
    return EntryOf(query);
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "reading the readout");
  }
}

std::optional<ArchivedReadout> Archive::Load(ReadoutId id) const {
  try {
    std::optional<Readout> readout = ReadReadout(impl_->db, id);
    if (!readout) return std::nullopt;
    // The readout is read before the documents are queried, so an unknown id returns nothing
    // without a second query.
    ArchivedReadout archived{id, std::move(*readout), {}};
    SQLite::Statement documents(impl_->db,
                                "SELECT written_at, format, path FROM documents WHERE readout_id = ? ORDER BY id");
    documents.bind(1, id);
    while (documents.executeStep()) {
      archived.documents.push_back({static_cast<std::time_t>(documents.getColumn(0).getInt64()),
                                    Bytes(documents.getColumn(1)), Bytes(documents.getColumn(2))});
    }
    return archived;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "reading the readout");
  }
}

// A match needs state 'complete', all six counters equal and no undecodable record; of several
// matches the newest one wins.
std::optional<ArchiveEntry> Archive::LastComplete(Family family, const InstrumentIdentity& counters) const {
  try {
    SQLite::Statement query(impl_->db, std::string("SELECT ") + kEntryColumns + R"sql(
      FROM readouts r
      WHERE r.family = ? AND r.serial = ? AND r.state = 'complete'
        AND r.records = ? AND r.customers = ? AND r.extra = ? AND r.inspectors = ? AND r.capacity = ? AND r.used = ?
        AND NOT EXISTS (SELECT 1 FROM undecodable u WHERE u.readout_id = r.id)
      ORDER BY r.read_at DESC, r.id DESC LIMIT 1
    )sql");
    // The placeholders are numbered in order: 1 is the family, 2 the serial, 3 to 8 the counters.
    // The list below must keep the SQL's order of records, customers, extra, inspectors, capacity
    // and used.
    int i = 0;
    query.bind(++i, FamilyWord(family));
    query.bind(++i, TextToStored(counters.serialNumber));
    for (const int counter : {counters.records, counters.customers, counters.extra, counters.inspectors,
                              counters.capacity, counters.used})
      query.bind(++i, counter);
    if (!query.executeStep()) return std::nullopt;
    return EntryOf(query);
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "looking for the instrument's last readout");
  }
}

// Only rows with values count. The number is the distinct readouts per plant, so a plant with
// three rows in one readout counts 1. The order is that of the stored UTF-8 text.
std::vector<PlantSummary> Archive::Plants() const {
  try {
    SQLite::Statement query(impl_->db, R"sql(
      SELECT plant, count(DISTINCT readout_id) FROM readout_plants WHERE has_values
      GROUP BY plant ORDER BY plant
    )sql");
    std::vector<PlantSummary> plants;
    while (query.executeStep()) plants.push_back({Text(query.getColumn(0)), query.getColumn(1).getInt()});
    return plants;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "listing the plants");
  }
}

std::vector<std::string> Archive::PlantsOf(ReadoutId id) const {
  try {
    SQLite::Statement query(impl_->db,
                            "SELECT DISTINCT plant FROM readout_plants WHERE readout_id = ? AND has_values ORDER BY plant");
    query.bind(1, id);
    std::vector<std::string> plants;
    while (query.executeStep()) plants.push_back(Text(query.getColumn(0)));
    return plants;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "listing the readout's plants");
  }
}

// The values are part of the group key: the same time and serial with different values gives two
// points. min(readout_id) names the earliest readout, so a measurement in readouts 4 and 9 becomes
// one point from readout 4. Rows with all four values NULL are left out.
std::vector<PlantPoint> Archive::History(const std::string& plant) const {
  try {
    // The same measurement in several readouts (memory exported twice, or not cleared between
    // visits) is one point.
    SQLite::Statement query(impl_->db, R"sql(
      SELECT measured_at, serial, min(readout_id), eta, co, o2, flue_temp
      FROM plant_rows
      WHERE plant = ? AND (eta IS NOT NULL OR co IS NOT NULL OR o2 IS NOT NULL OR flue_temp IS NOT NULL)
      GROUP BY measured_at, serial, eta, co, o2, flue_temp
      ORDER BY measured_at, min(readout_id)
    )sql");
    query.bind(1, TextToStored(plant));
    std::vector<PlantPoint> points;
    while (query.executeStep()) {
      PlantPoint p;
      // measured_at stays raw stored text. The points are ordered by that text, then by the
      // earliest readout.
      p.measuredAt = Bytes(query.getColumn(0));
      p.serialNumber = Text(query.getColumn(1));
      p.readout = query.getColumn(2).getInt64();
      p.eta = OptionalReal(query.getColumn(3));
      p.co = OptionalReal(query.getColumn(4));
      p.o2 = OptionalReal(query.getColumn(5));
      p.flueTemperature = OptionalReal(query.getColumn(6));
      points.push_back(std::move(p));
    }
    return points;
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, impl_->path, "reading the plant's history");
  }
}

}  // namespace zemat
