/*
 * Wires the Station's parts together. The exchange and the session each get their own transport
 * from the factory, the engine reads the table's grid, and port probing runs through the
 * exchange's port object, which is closed before any listing or choice.
 */
#include "shell/station.h"

#include "link/usb_cable.h"

namespace zemat {

// An empty factory falls back to the system's serial transport.
Station::TransportFactory Station::DefaultTransports(TransportFactory given) {
  if (given) return given;
  return [] { return MakeSystemTransport(); };
}

// Members are built in declaration order: ticks exists before the exchange and session use it, and
// makeTransport is moved only into the last member after being copied for the two port objects.
Station::Station(Desk& desk_, Clock& clock_, TransportFactory makeTransport)
    : desk(desk_),
      clock(clock_),
      engine(desk_),
      exchange(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      session(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      makeTransport_(DefaultTransports(std::move(makeTransport))) {
  engine.Grid = &table.grid;
  // The probe reuses the exchange's port: closes it, renumbers it and probes port n.
  probe.canOpen = [this](int n) {
    // The exchange's port object is closed while the ports are probed.
    TSerial& port = exchange.Port();
    port.Close();
    port.PortNumber = n;
    return port.ProbePort();
  };
  probe.findUsbComPort = [](const UsbCableId& cable) {
    return FindUsbComPort(cable.vendor, cable.product, cable.instance);
  };
  engine.Messages.Caption = "Exporting data";
}

Station::~Station() = default;

void Station::FillPortList() {
  exchange.Port().Close();
  zemat::FillPortList(ports, settings, exchange.ExchangePort, probe);
}

void Station::ChooseExchangePort() {
  exchange.Port().Close();
  const std::string message = zemat::ChooseExchangePort(ports, settings, exchange.ExchangePort, probe);
  // An empty message means a port was chosen.
  if (!message.empty()) desk.ShowError(message);
}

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
