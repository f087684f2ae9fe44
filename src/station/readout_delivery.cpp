#include "station/readout_delivery.h"

#include <string>

#include "station/station.h"

namespace zemat {

Outcome DeliverReadout(Station& station, const Readout& readout) {
  using State = Completeness::State;
  const Completeness& c = readout.completeness;
  if (c.state == State::Failed) return Outcome::Failed;
  // A document that could not be written has been reported by the hand-off itself.
  if (station.HandOff(readout.grid).Failed()) return Outcome::Failed;

  const std::string ofTotal =
      " of " + std::to_string(c.total) + " " + std::string(DriverOf(readout.family).recordNoun);
  switch (c.state) {
    case State::Cancelled:
      station.desk.ShowInfo("Read cancelled: " + std::to_string(c.read) + ofTotal + " were exported.");
      return Outcome::Incomplete;
    case State::Interrupted:
      station.desk.ShowError("Export incomplete: " + std::to_string(c.read) + ofTotal + " were read completely.");
      return Outcome::Incomplete;
    case State::Complete:
    case State::Failed: break;
  }
  return Outcome::Done;
}

}  // namespace zemat
