/*
 * Puts a readout into the station's archive, and later adds a written document to its record
 * through the id ArchiveReadout returned. Both reach the archive through station.archive, which
 * may hold none. An ArchiveError from either step goes to station.archive.Tell and is not
 * rethrown, so the export continues.
 */
#include "station/readout_archiving.h"

#include "export/format_table.h"
#include "station/station.h"

namespace zemat {

bool WorthArchiving(const Readout& readout) {
  const Completeness& c = readout.completeness;
  // A read cancelled with no records, or one failed before any, is not kept.
  return c.state == Completeness::State::Complete || c.read > 0;
}

std::optional<ReadoutId> ArchiveReadout(Station& station, const Readout& readout) {
  if (!WorthArchiving(readout)) return std::nullopt;
  Archive* archive = station.archive.Get();
  if (archive == nullptr) return std::nullopt;
  try {
    const ReadoutId id = archive->Store(readout);
    station.archive.Worked();
    return id;
  } catch (const ArchiveError& error) {
    station.archive.Tell(std::string(error.what()) + "\nThe export goes on.");
    return std::nullopt;
  }
}

void NoteDocument(Station& station, ReadoutId id, const ExportResult& result) {
  if (result.status != ExportResult::Status::Written) return;
  Archive* archive = station.archive.Get();
  // A read-only archive has said so when it was opened.
  if (archive == nullptr || archive->ReadOnly()) return;
  try {
    archive->AddDocument(id, {station.now(), std::string(FormatOf(station.engine.ExportType()).id), result.target});
  } catch (const ArchiveError& error) {
    station.archive.Tell(error.what());
  }
}

}  // namespace zemat
