#include "station/port_choice.h"

#include "base/text_helpers.h"

namespace zemat {
namespace {

constexpr int kLastPort = 99;
const char* const kCableSuffix = " QVR310 USB";

std::string PortEntry(int n) { return "COM" + std::to_string(n); }

}  // namespace

void FillPortList(PortDiscovery& ports, Settings& settings, int& exchangePort, const PortProbe& probe) {
  ports.UsbCablePort = 0;
  ports.UsbCableFound = false;
  ports.FirstPort = 0;

  // A cable whose port another program holds counts as registered but unusable (-1).
  try {
    ports.UsbCablePort = probe.findCablePort();
    if (ports.UsbCablePort != 0 && !probe.canOpen(ports.UsbCablePort)) ports.UsbCablePort = -1;
  } catch (...) {
    // A failing cable lookup only means no cable entry in the list.
  }

  settings.PortEntries.clear();
  settings.SelectedPortEntry = -1;
  for (int n = 1; n <= kLastPort; ++n) {
    if (!probe.canOpen(n)) continue;
    if (ports.FirstPort == 0) ports.FirstPort = n;
    if (n == ports.UsbCablePort) {
      settings.PortEntries.push_back(PortEntry(n) + kCableSuffix);
      ports.UsbCableFound = true;
    } else {
      settings.PortEntries.push_back(PortEntry(n));
    }
  }

  if (exchangePort == 0 && !settings.PortEntries.empty())
    exchangePort = ports.UsbCableFound ? ports.UsbCablePort : ports.FirstPort;

  // The number stands in characters 4 and 5 of an entry ("COM3 QVR310 USB", "COM12").
  for (size_t i = 0; i < settings.PortEntries.size(); ++i) {
    if (StrToIntLoose(Mid(settings.PortEntries[i], 4, 2)) == exchangePort) {
      settings.SelectedPortEntry = static_cast<int>(i);
      break;
    }
  }

  ports.CableLabel =
      ports.UsbCableFound ? "USB-Cable (COM" + std::to_string(ports.UsbCablePort) + ")" : std::string("No USB-Cable");
}

std::string ChooseExchangePort(PortDiscovery& ports, Settings& settings, int& exchangePort, const PortProbe& probe) {
  ports.UsbCablePort = probe.findCablePort();

  // A connected cable always wins, also one plugged in after the start.
  int port = 0;
  if (ports.UsbCablePort > 0 && probe.canOpen(ports.UsbCablePort)) port = ports.UsbCablePort;

  if (port == 0) {
    // Without a cable the port read from the file at start counts, even when it is not listed
    // (opening it then reports the port); the list only shows it when it is there.
    port = 1;
    for (size_t i = 0; i < settings.PortEntries.size(); ++i) {
      if (StrToIntLoose(settings.PortEntries[i]) == settings.StoredComport)
        settings.SelectedPortEntry = static_cast<int>(i);
    }
    if (!settings.PortEntries.empty()) port = settings.StoredComport;
  }

  if (port >= 1 && port <= kLastPort) {
    exchangePort = port;
    return {};
  }
  return "Comport " + std::to_string(port) + " not available";
}

}  // namespace zemat
