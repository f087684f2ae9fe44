#pragma once
// A readout into the station's archive before anything else happens to it, and the documents
// made of it into its record afterwards.
#include <optional>

#include "archive/archive_records.h"
#include "export/custom_export.h"
#include "table/readout.h"

namespace zemat {

class Station;

// A readout worth keeping: a complete one (also of an empty memory: it says what was there), or one
// cancelled or ended by an error after some records.
bool WorthArchiving(const Readout& readout);

// Stores the readout when it is worth it and the station keeps an archive. Nothing when it was not
// stored; a failure has then been told (once) and the export goes on.
std::optional<ReadoutId> ArchiveReadout(Station& station, const Readout& readout);

// Adds a written document (path and the engine's current format) to the readout's record;
// a cancelled or failed export adds nothing.
void NoteDocument(Station& station, ReadoutId id, const ExportResult& result);

}  // namespace zemat
