#pragma once
// The Station: the core half of the main window. It owns what the readouts share (settings,
// measurement table, export engine, instrument state, the family A exchange and the direct
// session) and the 100 ms timers. Each front end makes one Station over its own Desk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/string_grid_export.h"
#include "instruments/reference_tables.h"
#include "link/desk.h"
#include "link/exchange.h"
#include "link/serial_transport.h"
#include "link/session.h"
#include "link/ticks.h"
#include "shell/port_choice.h"
#include "shell/settings.h"
#include "table/measurement_table.h"

namespace zemat {

class Station {
 public:
  using TransportFactory = std::function<std::unique_ptr<SerialTransport>()>;

  // `makeTransport` gives each port object its transport (the system's serial ports by default).
  explicit Station(Desk& desk, Clock& clock = SystemClock(), TransportFactory makeTransport = {});
  ~Station();
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  Desk& desk;
  Clock& clock;
  TickHub ticks;  // the front end calls ticks.Tick() every 100 ms
  Settings settings;
  std::string settingsPath;  // the file LoadSettings read and SaveSettings writes
  MeasurementTable table;
  TZorStringGridExport engine;
  InstrumentState instrument;
  CommandExchange exchange;  // family A
  DirectSession session;     // families B and C
  PortDiscovery ports;       // the family A port list and cable
  PortProbe probe;           // probes through the exchange's port object; tests replace it
  // The lines of all family A database entries as received (the family A page's hidden memo).
  std::vector<std::string> familyARawLines;

  // Probes COM1..COM99 once and fills the port list (at the first show of the main window).
  void FillPortList();
  // Decides the family A port; shows "Comport <n> not available" when there is none.
  void ChooseExchangePort();

  // Copies "Time Stamp" and "Number Rows" into the engine's xoShowExportDate and xoRowNumbers;
  // the other options stay.
  void ApplyHeaderOptions();
  // Hands the filled grid to the export engine: header options, format choice, document, then
  // the main window is restored. A document that could not be written is reported with
  // ShowError ("Export failed: <path>: <reason>") and returned as Failed.
  ExportResult HandOff();

 private:
  static TransportFactory DefaultTransports(TransportFactory given);
  TransportFactory makeTransport_;
};

}  // namespace zemat
