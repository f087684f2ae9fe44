/*
 * Exports an archived readout again through the station's hand-off. The layout picks both the grid
 * (as read or decoded afresh) and the settings for header options, and the result is then noted
 * under the readout's id.
 */
#include "station/archive_export.h"

#include "archive/decode_again.h"
#include "station/readout_archiving.h"
#include "station/station.h"

namespace zemat {

StringGrid GridOf(const ArchivedReadout& archived, const Settings& current, ArchivedLayout layout) {
  if (layout == ArchivedLayout::AsRead) return archived.readout.grid;
  return DecodeAgain(archived.readout, current);
}

ExportResult ExportArchived(Station& station, const ArchivedReadout& archived, ArchivedLayout layout) {
  const StringGrid grid = GridOf(archived, station.settings, layout);
  // As read, the header options come from the settings stored with the readout; otherwise today's
  // settings apply.
  const Settings& headerOptions = layout == ArchivedLayout::AsRead ? archived.readout.settings : station.settings;
  const ExportResult result = station.HandOff(grid, headerOptions, &archived.readout);
  NoteDocument(station, archived.id, result);
  return result;
}

}  // namespace zemat
