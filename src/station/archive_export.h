#pragma once
// An archived readout exported again, as if it had just been read: the same format dialog,
// writers and documents as an export from the instrument, and the document noted in its record.
#include "archive/archive_records.h"
#include "config/settings.h"
#include "export/custom_export.h"
#include "table/grid.h"

namespace zemat {

class Station;

enum class ArchivedLayout {
  Current,  // decoded again from its replies with today's field selection and formats
  AsRead,   // the grid as it was read, with the header options of that time
};

// The grid of an archived readout in that layout (`current`: today's settings).
StringGrid GridOf(const ArchivedReadout& archived, const Settings& current, ArchivedLayout layout);

// Hands the readout's grid to the station's export engine (format dialog, document) and notes a
// written document in the readout's record.
ExportResult ExportArchived(Station& station, const ArchivedReadout& archived, ArchivedLayout layout);

}  // namespace zemat
