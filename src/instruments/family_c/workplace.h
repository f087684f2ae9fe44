#pragma once
// What the family C operations use of the main window: the user's desk, the direct session and
// the instrument state shared with family B, and the settings. Tests build one over their fakes.
#include "instruments/reference_tables.h"
#include "link/desk.h"
#include "link/session.h"
#include "shell/settings.h"

namespace zemat::family_c {

struct Workplace {
  Desk& desk;
  DirectSession& session;
  InstrumentState& instrument;
  const Settings& settings;
};

// Family C's cable, as DirectSession::InstrumentKind reports it.
inline constexpr int kFamilyCKind = 3;

// One exchange; true when its reply arrived (the session's error flag is still clear).
inline bool Send(DirectSession& session, const std::string& command) {
  session.SessionExchange(command);
  return !session.SessionError;
}

}  // namespace zemat::family_c
