#pragma once
// The Station: what both front ends build. It owns the settings, the export engine, the family A
// exchange, the direct session and the 100 ms ticks, and runs the instrument drivers over them.
// Each front end makes one Station over its own Desk.
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/ticks.h"
#include "config/settings.h"
#include "export/string_grid_export.h"
#include "instruments/driver.h"
#include "link/exchange.h"
#include "link/serial_transport.h"
#include "link/session.h"
#include "station/archive_keeper.h"
#include "station/desk.h"
#include "station/clear_texts.h"
#include "station/port_choice.h"
#include "table/readout.h"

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
  TZorStringGridExport engine;
  CommandExchange exchange;  // family A
  DirectSession session;     // families B and C
  PortDiscovery ports;       // the family A port list and cable
  PortProbe probe;           // probes through the exchange's port object; tests replace it
  // The readout of the last "Execute Export" (whatever became of it).
  std::optional<Readout> lastReadout;
  // Where readouts are kept; the front end names the file (none: no archive).
  ArchiveKeeper archive;
  // The id the last "Execute Export" was archived under; nothing when it was not archived.
  std::optional<ReadoutId> lastArchivedId;
  // When a readout was made (the PC's clock; tests fix it).
  std::function<std::time_t()> now;
  // An incomplete read asks "Export what was read?" before the format dialog. The command line,
  // which has nobody to ask, says it and exports.
  bool askBeforeIncompleteExport = true;
  // The window is closing while a read runs: the read is cancelled and its readout not exported.
  bool exitRequested = false;
  // The window says where a document went, in the status bar and a message; the command line
  // prints the path itself.
  bool sayWhereSaved = true;
  // The folder the next save dialog starts in: the last document's, at first FirstDocumentFolder().
  std::string documentFolder;

  // The operations behind a family page's buttons.
  Outcome StartInfo(Family family);
  Outcome ExecuteExport(Family family);
  // Asks knowingly: a fresh info tells what is about to be erased, the question names the
  // instrument, its serial number and its records ("No" is the default), and the end says what
  // was erased.
  Outcome ClearMemory(Family family);

  // Probes COM1..COM99 once and fills the port list (at the first show of the main window).
  void FillPortList();
  // Decides the family A port; shows "Comport <n> not available" when there is none.
  void ChooseExchangePort();

  // Copies "Time Stamp" and "Number Rows" (of the current settings, or of `from`) into the
  // engine's xoShowExportDate and xoRowNumbers; the other options stay.
  void ApplyHeaderOptions();
  void ApplyHeaderOptions(const Settings& from);
  // When the memory `instrument` reports was last archived whole; nothing when it was not (or
  // there is no archive).
  std::optional<std::time_t> ArchivedAt(Family family, const InstrumentIdentity& instrument);

  // Hands a grid to the export engine: header options, format choice, document, then the main
  // window is restored. The save dialog starts in the folder of the last document; with the
  // readout the grid came from (`origin`) it offers a name made of its instrument and day, and the
  // PDF report names the instrument in its header.
  // A document that could not be written is reported with ShowError ("Export failed: <path>:
  // <reason>") and returned as Failed; a file written is said ("Saved n rows to <path>") when
  // sayWhereSaved is set.
  ExportResult HandOff(const StringGrid& grid, const Readout* origin = nullptr);
  // The same with the header options of `headerOptions` (an archived readout's own settings).
  ExportResult HandOff(const StringGrid& grid, const Settings& headerOptions, const Readout* origin = nullptr);

 private:
  // The context of one operation of `family`: the direct session opens only its cable.
  DriverContext ContextFor(Family family);
  static TransportFactory DefaultTransports(TransportFactory given);
};

}  // namespace zemat
