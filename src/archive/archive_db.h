#pragma once
// Inside the archive: the open database and what its files share. Only the archive's own files
// include this header (it is the one that names SQLite).
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/plant_points.h"

namespace zemat {

struct Archive::Impl {
  Impl(SQLite::Database database, std::string file) : db(std::move(database)), path(std::move(file)) {}
  SQLite::Database db;
  std::string path;
  std::string readOnlyReason;
  bool syncEveryStore = true;
  std::function<void()> beforeCommit;
};

// The archive's words for what SQLite reported while `doing` something with the file at `path`.
ArchiveError TranslateError(const SQLite::Exception& error, const std::string& path, const std::string& doing);
// The message of an archive that cannot be written, for ReadOnly errors.
ArchiveError ReadOnlyError(const Archive::Impl& impl);

// The readout's own tables (first schema): everything but the plant rows. Returns its id.
ReadoutId InsertReadout(SQLite::Database& db, const Readout& readout);
void InsertPlantRows(SQLite::Database& db, ReadoutId id, const std::vector<PlantRow>& rows);
// The readout as stored; nothing when there is no such id.
std::optional<Readout> ReadReadout(SQLite::Database& db, ReadoutId id);

}  // namespace zemat
