// Opening the archive: identify the file before anything is written, migrate an older one, fall
// back to reading only where writing is not possible.
#include <sqlite3.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <system_error>

#include "archive/archive_db.h"
#include "archive/archive_schema.h"
#include "base/cp1252.h"

namespace zemat {

namespace fs = std::filesystem;

namespace {

using Kind = ArchiveError::Kind;

struct FileIdentity {
  int applicationId = 0;
  int version = 0;
  int objects = 0;  // tables, indexes, views of any kind
};

// Reads only the header and the schema: this is where a file that is no database says so.
FileIdentity Identify(SQLite::Database& db) {
  FileIdentity id;
  id.applicationId = db.execAndGet("PRAGMA application_id").getInt();
  id.version = db.execAndGet("PRAGMA user_version").getInt();
  id.objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
  return id;
}

std::string NotAnArchiveMessage(const std::string& path) {
  return PathForMessage(path) + " is not a readout archive of this program (a damaged file or another program's file); it was left untouched.";
}

// A database of another program (or of nobody): anything but our mark, unless it is empty.
bool Foreign(const FileIdentity& id) {
  if (id.applicationId == kArchiveApplicationId) return false;
  return id.applicationId != 0 || id.version != 0 || id.objects > 0;
}

// "file:" URI of a path, for the open that needs no lock files.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Read-only: first as usual; where the folder refuses even the lock files, as an immutable file.
std::unique_ptr<Archive::Impl> OpenForReading(const std::string& path, const ArchiveOpenOptions& options,
                                              const std::string& reason) {
  std::unique_ptr<Archive::Impl> impl;
  try {
    impl = std::make_unique<Archive::Impl>(SQLite::Database(path, SQLite::OPEN_READONLY, options.busyTimeoutMs), path);
    Identify(impl->db);
  } catch (const SQLite::Exception&) {
    impl = std::make_unique<Archive::Impl>(
        SQLite::Database(ImmutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI, options.busyTimeoutMs), path);
  }
  const FileIdentity id = Identify(impl->db);
  if (Foreign(id) || id.version == 0) throw ArchiveError(Kind::NotAnArchive, NotAnArchiveMessage(path));
  impl->db.exec("PRAGMA foreign_keys = ON");
  impl->readOnlyReason = reason;
  return impl;
}

std::unique_ptr<Archive::Impl> OpenForWriting(const std::string& path, const ArchiveOpenOptions& options) {
  auto impl = std::make_unique<Archive::Impl>(
      SQLite::Database(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, options.busyTimeoutMs), path);
  SQLite::Database& db = impl->db;
  const FileIdentity id = Identify(db);
  if (Foreign(id)) throw ArchiveError(Kind::NotAnArchive, NotAnArchiveMessage(path));
  // SQLite opens a write-protected file for reading without a word: it is no writable archive.
  if (sqlite3_db_readonly(db.getHandle(), "main") == 1)
    throw SQLite::Exception("the file is write-protected", SQLITE_READONLY);
  if (id.version > kArchiveSchemaVersion) {
    // Never downgraded: the newer program's readouts stay as they are.
    impl.reset();
    return OpenForReading(path, options,
                          "The readout archive " + PathForMessage(path) +
                              " comes from a newer version of this program: it is only read, and new readouts are "
                              "not archived.");
  }
  // WAL: readers never block the one writer, and a store killed half-way leaves no trace.
  db.execAndGet("PRAGMA journal_mode = WAL");
  db.exec(options.syncEveryStore ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
  impl->syncEveryStore = options.syncEveryStore;
  db.exec("PRAGMA foreign_keys = ON");
  if (options.maxPages > 0) db.execAndGet("PRAGMA max_page_count = " + std::to_string(options.maxPages));
  if (id.version < kArchiveSchemaVersion) {
    SQLite::Transaction migration(db, SQLite::TransactionBehavior::IMMEDIATE);
    MigrateArchive(db, id.version);
    migration.commit();
  }
  return impl;
}

bool CannotWrite(Kind kind) { return kind == Kind::NoPermission; }

}  // namespace

ArchiveError TranslateError(const SQLite::Exception& error, const std::string& path, const std::string& doing) {
  const int code = error.getErrorCode() & 0xFF;
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ArchiveError(Kind::NotAnArchive, NotAnArchiveMessage(path));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ArchiveError(Kind::Locked, "The readout archive " + PathForMessage(path) + " is in use by another program; " + doing +
                                            " was not possible.");
    case SQLITE_FULL:
      return ArchiveError(Kind::DiskFull, "The disk of the readout archive " + PathForMessage(path) + " is full; " + doing +
                                              " was not possible.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return ArchiveError(Kind::NoPermission, "The readout archive " + PathForMessage(path) +
                                                  " cannot be written (a read-only folder or file?); " + doing +
                                                  " was not possible.");
    default: break;
  }
  return ArchiveError(Kind::Other, "The readout archive " + PathForMessage(path) + " failed: " + error.what() + "; " + doing +
                                       " was not possible.");
}

ArchiveError ReadOnlyError(const Archive::Impl& impl) { return ArchiveError(Kind::ReadOnly, impl.readOnlyReason); }

std::unique_ptr<Archive> Archive::Open(const std::string& path, const ArchiveOpenOptions& options) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (!exists && !options.create) throw ArchiveError(Kind::Missing, "There is no readout archive at " + PathForMessage(path) + ".");
  if (!exists) {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec)
      throw ArchiveError(Kind::NoPermission, "The folder of the readout archive " + PathForMessage(path) + " cannot be made: " +
                                                 ec.message() + ".");
  }
  try {
    return std::unique_ptr<Archive>(new Archive(OpenForWriting(path, options)));
  } catch (const SQLite::Exception& error) {
    const ArchiveError translated = TranslateError(error, path, "opening it");
    if (!exists || !CannotWrite(translated.kind())) throw translated;
  }
  // A file in a folder we may not write: it can still be read.
  try {
    return std::unique_ptr<Archive>(new Archive(OpenForReading(
        path, options, "The readout archive " + PathForMessage(path) + " cannot be written (a read-only folder or file?): new readouts are not archived.")));
  } catch (const SQLite::Exception& error) {
    throw TranslateError(error, path, "opening it");
  }
}

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;

const std::string& Archive::Path() const { return impl_->path; }
const std::string& Archive::ReadOnlyReason() const { return impl_->readOnlyReason; }
void Archive::SetBeforeCommit(std::function<void()> hook) { impl_->beforeCommit = std::move(hook); }

bool ArchiveSupported() { return true; }

}  // namespace zemat
