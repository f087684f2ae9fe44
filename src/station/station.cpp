/*
 * Joins the front end's Desk to the drivers, the links, the archive and the export engine. Each
 * button operation first builds a DriverContext with ContextFor, which closes the direct session
 * and arms it for the asking family's cable. A read then goes through DeliverReadout, and every
 * grid reaches a document through HandOff, which remembers the last saved file's folder. Port
 * listing and choice probe through the exchange's own port object, which is therefore closed
 * first.
 */
#include "station/station.h"

#include "base/cp1252.h"
#include "export/output_name.h"
#include "export/settings_formats.h"
#include "link/usb_cable.h"
#include "station/document_name.h"
#include "station/readout_archiving.h"
#include "station/readout_delivery.h"

namespace zemat {

// An empty factory becomes one that makes the system's transport.
Station::TransportFactory Station::DefaultTransports(TransportFactory given) {
  if (given) return given;
  return [] { return MakeSystemTransport(); };
}

Station::Station(Desk& desk_, Clock& clock_, TransportFactory makeTransport)
    : desk(desk_),
      clock(clock_),
      engine(desk_),
      exchange(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      session(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      archive(desk_),
      now([] { return std::time(nullptr); }) {
  // Probing renumbers the exchange's port: afterwards it is numbered with the last port tried.
  probe.canOpen = [this](int n) {
    // The exchange's port object is closed while the ports are probed.
    TSerial& port = exchange.Port();
    port.Close();
    port.PortNumber = n;
    return port.ProbePort();
  };
  probe.findCablePort = [] { return FindUsbComPort(DriverOf(Family::A).cable); };
  engine.Messages.Caption = "Exporting data";
}

Station::~Station() = default;

DriverContext Station::ContextFor(Family family) {
  // A session opens the cable of the family that asked: with two instruments plugged in, each
  // page reaches its own. The other families' cables only serve the message when it is missing.
  const InstrumentDriver& own = DriverOf(family);
  std::vector<ForeignCable> foreign;
  for (const InstrumentDriver* driver : InstrumentDrivers())
    if (driver != &own) foreign.push_back({driver->cable, driver->instrumentName.data()});
  // Any session still open is closed before the cables change.
  session.SessionClose();
  session.SetCables(own.directSession ? std::vector<SessionCable>{own.sessionCable} : std::vector<SessionCable>{},
                    std::move(foreign));
  return DriverContext{desk, desk, desk, settings, exchange, session, [this] { ChooseExchangePort(); }};
}

Outcome Station::StartInfo(Family family) {
  DriverContext context = ContextFor(family);
  InstrumentIdentity shown;
  return DriverOf(family).info(context, shown);
}

Outcome Station::ExecuteExport(Family family) {
  DriverContext context = ContextFor(family);
  Readout readout = DriverOf(family).read(context);
  // Set before delivery: HandOff builds the suggested file name from readAt.
  readout.readAt = now();
  const Outcome outcome = DeliverReadout(*this, readout);
  // Kept whatever the outcome, Declined included.
  lastReadout = std::move(readout);
  return outcome;
}

std::optional<std::time_t> Station::ArchivedAt(Family family, const InstrumentIdentity& instrument) {
  Archive* kept = archive.Get();
  if (kept == nullptr) return std::nullopt;
  try {
    // An archive error is told and then counts as "not archived", so the clear question treats the
    // records as kept nowhere.
    if (const std::optional<ArchiveEntry> entry = kept->LastComplete(family, instrument)) return entry->readAt;
  } catch (const ArchiveError& error) {
    archive.Tell(error.what());
  }
  return std::nullopt;
}

Outcome Station::ClearMemory(Family family) {
  const InstrumentDriver& driver = DriverOf(family);
  DriverContext context = ContextFor(family);
  InstrumentIdentity shown;
  // Without a fresh info there is nothing to name in the question, so nothing is cleared.
  if (driver.info(context, shown) != Outcome::Done) return Outcome::Failed;
  std::optional<std::time_t> archivedAt = ArchivedAt(family, shown);
  // Records nowhere else yet: offer to keep them before they are gone.
  if (!archivedAt && shown.records > 0 && archive.Get() != nullptr && desk.AskYesNo(ReadFirstQuestion(shown))) {
    // Each driver call gets a new context, which closes and rearms the session.
    DriverContext read = ContextFor(family);
    Readout readout = driver.read(read);
    readout.readAt = now();
    lastArchivedId = ArchiveReadout(*this, readout);
    const Completeness done = readout.completeness;
    const std::string incomplete = IncompleteReadMessage(readout);
    lastReadout = std::move(readout);
    // A read that did not get everything leaves the memory alone: the user wanted it kept first.
    if (!done.Complete()) {
      if (done.state == Completeness::State::Failed && done.read == 0) return Outcome::Failed;  // told already
      desk.ShowError(incomplete + "\nThe memory was not cleared.");
      return Outcome::Incomplete;
    }
    // Asked again so the clear question can give the time of the readout just stored; it stays
    // empty when storing failed.
    archivedAt = ArchivedAt(family, shown);
  }
  if (!desk.AskYesNo(ClearQuestion(shown, archive.Get() != nullptr, archivedAt))) return Outcome::Declined;
  DriverContext erase = ContextFor(family);
  const Outcome outcome = driver.clear(erase);
  if (outcome == Outcome::Done) desk.ShowInfo(ErasedMessage(shown));
  return outcome;
}

void Station::FillPortList() {
  exchange.Port().Close();
  zemat::FillPortList(ports, settings, exchange.ExchangePort, probe);
}

void Station::ChooseExchangePort() {
  exchange.Port().Close();
  const std::string message = zemat::ChooseExchangePort(ports, settings, exchange.ExchangePort, probe);
  if (!message.empty()) desk.ShowError(message);
}

void Station::ApplyHeaderOptions() { ApplyHeaderOptions(settings); }

void Station::ApplyHeaderOptions(const Settings& from) {
  engine.Options.Set(TZorExportOptions::xoShowExportDate, from.TimeStamp);
  engine.Options.Set(TZorExportOptions::xoRowNumbers, from.NumberRows);
}

ExportResult Station::HandOff(const StringGrid& grid, const Readout* origin) {
  return HandOff(grid, settings, origin);
}

// The header options go in before the format settings. The folder is found on the first hand-off
// only.
ExportResult Station::HandOff(const StringGrid& grid, const Settings& headerOptions, const Readout* origin) {
  ApplyHeaderOptions(headerOptions);
  ApplyFormatSettings(engine, settings, headerOptions);
  if (documentFolder.empty()) documentFolder = FirstDocumentFolder();
  engine.SaveDialogFolder = documentFolder;
  engine.SuggestedName = origin ? SuggestedDocumentName(origin->instrument, origin->readAt) : std::string();
  engine.Report = ReportHeadingOf(settings, origin ? origin->instrument : InstrumentIdentity{});
  engine.Grid = &grid;
  ExportResult result = engine.Execute();
  // Cleared so the engine keeps no pointer to the caller's grid after returning.
  engine.Grid = nullptr;
  // The engine only returns its failure; a technician must see that no document came out.
  if (result.Failed()) desk.ShowError(result.Message());
  // Clipboard output or a non-file style leaves no file in a folder, so documentFolder stays.
  const bool savedFile = result.status == ExportResult::Status::Written &&
                         engine.ExportType() != TZorExportType::xtClipboard &&
                         engine.ExportStyle == TZorExportStyle::xsFile;
  if (savedFile) {
    documentFolder = FolderOf(result.target);
    if (sayWhereSaved) {
      const std::string saved = "Saved " + std::to_string(result.rows) + " rows to " + PathForMessage(result.target);
      desk.SetActivity(saved);
      desk.ShowInfo(saved);
    }
  }
  // Runs after every hand-off, failed or not.
  desk.RestoreMainWindow();
  return result;
}

}  // namespace zemat
