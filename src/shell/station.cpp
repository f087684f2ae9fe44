#include "shell/station.h"

namespace zemat {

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
      makeTransport_(DefaultTransports(std::move(makeTransport))) {
  engine.Grid = &table.grid;
  engine.Messages.Caption = "Exporting data";
}

Station::~Station() = default;

void Station::ApplyHeaderOptions() {
  engine.Options.Set(TZorExportOptions::xoShowExportDate, settings.TimeStamp);
  engine.Options.Set(TZorExportOptions::xoRowNumbers, settings.NumberRows);
}

ExportResult Station::HandOff() {
  ApplyHeaderOptions();
  ExportResult result = engine.Execute();
  // The engine itself only raises OnError; a technician must see that no document came out.
  if (result.Failed()) desk.ShowError(result.Message());
  desk.RestoreMainWindow();
  return result;
}

}  // namespace zemat
