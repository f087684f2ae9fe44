// "Execute Export": reads the database, decodes it into the measurement grid and hands the grid
// to the export engine.
#include "instruments/family_a/family_a.h"
#include "instruments/family_a/operation_frame.h"
#include "instruments/family_a/records.h"
#include "instruments/family_a/table_rows.h"
#include "instruments/family_a/transfer.h"
#include "shell/station.h"

namespace zemat::family_a {

namespace {

void Decode(Station& station) {
  TableRows rows(station.table, station.settings);
  DecodeInput input;
  input.lines = station.familyARawLines;
  input.selected = station.settings.FieldSelected;
  input.serialText = station.instrument.SerialText;
  input.fuelNames = station.instrument.FuelNames;
  input.fuelCount = station.instrument.FuelCount;
  DecodeDatabase(input, rows);
}

// Tells the user how much of the database the export holds when the read did not get all of it.
Outcome ReportShortRead(Desk& desk, const DatabaseRead& read) {
  const std::string ofTotal = " of " + std::to_string(read.entriesTotal) + " database entries";
  if (read.cancelled) {
    desk.ShowInfo("Read cancelled: " + std::to_string(read.entriesStarted) + ofTotal + " were exported.");
    return Outcome::Incomplete;
  }
  if (!read.Complete()) {
    const int whole = read.entriesStarted - read.entriesCut;
    desk.ShowError("Export incomplete: " + std::to_string(whole) + ofTotal + " were read completely.");
    return Outcome::Incomplete;
  }
  return Outcome::Done;
}

}  // namespace

Outcome ExecuteExport(Station& station) {
  station.table.ClearGrid();
  DatabaseRead read;
  {
    OperationFrame frame(station);
    station.ChooseExchangePort();
    frame.ShowPopup("Read Database", true);
    station.desk.SetPopupText("Open");
    OpenInstrumentLine(station);
    read = ReadDatabase(station, station.familyARawLines);
  }
  if (read.timedOut) {
    station.desk.ShowError(kCommunicationError);
    return Outcome::Failed;
  }
  Decode(station);
  // A document that could not be written has been reported by the hand-off itself.
  if (station.HandOff().Failed()) return Outcome::Failed;
  return ReportShortRead(station.desk, read);
}

}  // namespace zemat::family_a
