#pragma once
// The readout archive: every readout kept in one SQLite file, so that what was read can be seen,
// exported again and compared with earlier visits long after the instrument was cleared.
// Texts go in and come out as the program's Windows-1252 texts; the file holds them as UTF-8.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/archive_records.h"
#include "table/readout.h"

namespace zemat {

// An archive that cannot be used, in plain words with its path (what() is the message).
class ArchiveError : public std::runtime_error {
 public:
  enum class Kind {
    Missing,       // no file there (only when the caller asked not to create one)
    NotAnArchive,  // a damaged file or another program's file: it is left as it is
    Locked,        // another program holds the file
    NoPermission,  // read-only folder or file
    DiskFull,
    ReadOnly,      // opened read-only (newer schema, read-only folder): nothing can be stored
    Other,
  };
  ArchiveError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

struct ArchiveOpenOptions {
  bool create = true;  // create the file (and its folder) when it is missing; else Missing
  // Every store reaches the disk before Store returns (off only for bulk loads such as benchmarks).
  bool syncEveryStore = true;
  // How long a store waits for another program that holds the file.
  int busyTimeoutMs = 2000;
  // Limits the file to this many pages: tests make a full disk with it (0: no limit).
  int64_t maxPages = 0;
};

class Archive {
 public:
  // Opens the archive at `path`. A file of a newer program version opens read-only (ReadOnly()
  // says why); a writable open that the folder refuses falls back to read-only the same way.
  // An older archive is migrated in one transaction. Throws ArchiveError; a file that is not an
  // archive of this program is never written.
  static std::unique_ptr<Archive> Open(const std::string& path, const ArchiveOpenOptions& options = {});
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  const std::string& Path() const;
  // Why nothing can be stored ("" when the archive is writable).
  const std::string& ReadOnlyReason() const;
  bool ReadOnly() const { return !ReadOnlyReason().empty(); }

  // Stores the readout (instrument, time, settings, grid, replies, completeness) in one
  // transaction and returns its id. Throws ArchiveError; nothing of the readout stays then.
  ReadoutId Store(const Readout& readout);
  // Adds a written document to a readout's record.
  void AddDocument(ReadoutId id, const ArchivedDocument& document);
  // Removes a readout with everything that belongs to it; false when there was none.
  bool Delete(ReadoutId id);

  // Newest first (read time, then id).
  std::vector<ArchiveEntry> List(const ArchiveFilter& filter = {}) const;
  std::optional<ArchiveEntry> Entry(ReadoutId id) const;
  // The whole readout with its documents; nothing when there is no such id.
  std::optional<ArchivedReadout> Load(ReadoutId id) const;
  // The newest complete readout of that instrument (family and serial number) whose memory
  // counters equal `counters`: its memory has been archived whole.
  std::optional<ArchiveEntry> LastComplete(Family family, const InstrumentIdentity& counters) const;

  // Every plant code or customer number that has measured values, in text order.
  std::vector<PlantSummary> Plants() const;
  // The plant codes (or customer numbers) with measured values in one readout, in text order.
  std::vector<std::string> PlantsOf(ReadoutId id) const;
  // A plant's measurements over time, oldest first; a measurement archived by several readouts
  // counts once.
  std::vector<PlantPoint> History(const std::string& plant) const;

  // Called inside a store's transaction just before it commits (tests stop the process there).
  void SetBeforeCommit(std::function<void()> hook);

  struct Impl;

 private:
  explicit Archive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// False in a build without SQLite: Open then always throws and the front ends offer no archive.
bool ArchiveSupported();

}  // namespace zemat
