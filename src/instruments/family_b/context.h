#pragma once
// What the family B operations use of the main window: the desk, the direct session, the
// instrument state shared with family C, the measurement table, the settings and the hand-off to
// the export engine. The buttons build one over the Station; tests build one over their fakes.
#include <functional>

#include "instruments/reference_tables.h"
#include "link/desk.h"
#include "link/session.h"
#include "shell/settings.h"
#include "table/measurement_table.h"

namespace zemat {
class Station;
}

namespace zemat::family_b {

struct Context {
  Desk& desk;
  DirectSession& session;
  InstrumentState& instrument;
  MeasurementTable& table;
  const Settings& settings;
  // Header options, the engine's format choice and the document; false when the document could
  // not be written (the user has been told).
  std::function<bool()> handOff;
};

Context ContextOf(Station& station);

// The family B cable, as DirectSession::InstrumentKind reports it.
inline constexpr int kFamilyBKind = 2;

}  // namespace zemat::family_b
