#pragma once
// One driver per instrument family, all listed in one table: what a family page, the command
// line's --family and the tests look up. A driver reaches the rest of the program only through
// its DriverContext.
#include <functional>
#include <span>
#include <string_view>

#include "base/progress_view.h"
#include "base/user_messages.h"
#include "config/settings.h"
#include "instruments/info_board.h"
#include "instruments/outcome.h"
#include "link/session.h"
#include "table/family.h"
#include "table/measurement_table.h"
#include "table/readout.h"

namespace zemat {

class CommandExchange;

struct DriverContext {
  UserMessages& messages;
  ProgressView& progress;
  InfoBoard& board;
  const Settings& settings;
  CommandExchange& exchange;  // the family A line
  DirectSession& session;     // the family B and C line
  // Decides the COM port of the family A line (a message when there is none).
  std::function<void()> chooseExchangePort;
};

struct InstrumentDriver {
  Family family;
  std::string_view id;              // "a", "b", "c": the command line's --family
  std::string_view caption;         // the heading of the family's page
  std::string_view instrumentName;  // as messages name it: "QVR 310", "RZ470", "WL6100/WL9100"
  std::string_view recordNoun;      // what its stored records are called in messages
  UsbCableId cable;                 // the USB-serial cable it owns
  bool directSession;               // talks over the direct session; otherwise over the family A line
  SessionCable sessionCable;        // how the direct session opens its cable (direct session only)

  // "Start Info": identity and counters onto the page; `shown` receives what was read.
  Outcome (*info)(DriverContext& context, InstrumentIdentity& shown);
  // "Execute Export" up to the document: the instrument's memory as a readout. A read that failed
  // has told the user and says so in its completeness.
  Readout (*read)(DriverContext& context);
  // "Clear Memory" once the user has confirmed it: erases the instrument's memory.
  Outcome (*clear)(DriverContext& context);
  // Decodes a readout's replies again with `settings` (no instrument): the same cells a read
  // with these settings would have given.
  void (*decode)(const Readout& readout, const Settings& settings, MeasurementTable& table);
};

// Every driver, in the order of the window's left-hand buttons.
std::span<const InstrumentDriver* const> InstrumentDrivers();
// The driver of a family (every family has one).
const InstrumentDriver& DriverOf(Family family);
// The driver with that command-line id; nullptr when there is none.
const InstrumentDriver* FindDriver(std::string_view id);

}  // namespace zemat
