#include "station/readout_delivery.h"

#include <string>

#include "station/readout_archiving.h"
#include "station/station.h"

namespace zemat {

namespace {

using State = Completeness::State;

std::string UndecodableLine(const std::vector<UndecodableRecord>& records) {
  if (records.empty()) return {};
  // Numbered from 1, as a technician counts the records in the instrument.
  std::string numbers;
  for (size_t i = 0; i < records.size() && i < 10; ++i)
    numbers += (i == 0 ? "" : ", ") + std::to_string(records[i].index + 1);
  if (records.size() > 10) numbers += ", ...";
  const bool one = records.size() == 1;
  return std::to_string(records.size()) + (one ? " record" : " records") + " could not be decoded (" +
         (one ? "number " : "numbers ") + numbers + ").";
}

}  // namespace

std::string IncompleteReadMessage(const Readout& readout) {
  const Completeness& c = readout.completeness;
  const std::string ofTotal =
      std::to_string(c.read) + " of " + std::to_string(c.total) + " " + std::string(DriverOf(readout.family).recordNoun);
  std::string message;
  switch (c.state) {
    case State::Complete: break;
    case State::Cancelled: message = "Read cancelled after " + ofTotal + "."; break;
    case State::Interrupted:
    case State::Failed: message = "Read stopped by an error after " + ofTotal + "."; break;
  }
  const std::string undecodable = UndecodableLine(c.undecodable);
  if (!undecodable.empty()) message += (message.empty() ? "" : "\n") + undecodable;
  return message;
}

Outcome DeliverReadout(Station& station, const Readout& readout) {
  const Completeness& c = readout.completeness;
  // Kept first: whatever the questions, the format dialog, the document or a later clear do, the
  // records are safe.
  station.lastArchivedId = ArchiveReadout(station, readout);
  if (c.state == State::Failed && c.read == 0) return Outcome::Failed;
  // The window is closing: the read was stopped on purpose and nothing more is asked or written.
  if (station.exitRequested) return Outcome::Incomplete;
  const bool complete = c.Complete();
  if (!complete) {
    const std::string message = IncompleteReadMessage(readout);
    if (c.state == State::Cancelled && c.read == 0) {
      station.desk.ShowInfo("Read cancelled: no records were read.");
      return Outcome::Incomplete;
    }
    if (station.askBeforeIncompleteExport) {
      if (!station.desk.AskYesNo(message + "\nExport what was read?")) return Outcome::Declined;
    } else {
      station.desk.ShowError(message);
    }
  }
  const ExportResult document = station.HandOff(readout.grid, &readout);
  // A document that could not be written has been reported by the hand-off itself.
  if (document.Failed()) return Outcome::Failed;
  if (station.lastArchivedId) NoteDocument(station, *station.lastArchivedId, document);
  return complete ? Outcome::Done : Outcome::Incomplete;
}

}  // namespace zemat
