#pragma once
// Which COM ports exist, which one carries the family A USB cable, and which port the family A
// exchange uses. Listing ports never sends anything to a device.
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"

namespace zemat {


struct PortDiscovery {
  int UsbCablePort = 0;  // 0 not registered, -1 registered but cannot be opened, else 1..99
  bool UsbCableFound = false;
  int FirstPort = 0;
  std::string CableLabel = "---";  // "USB-Cable (COMn)" or "No USB-Cable" once filled
};

// What FillPortList and ChooseExchangePort need from the platform (tests pass fixtures).
struct PortProbe {
  std::function<bool(int)> canOpen;                     // TSerial::ProbePort of COMn
  std::function<int()> findCablePort;  // FindUsbComPort of the family A cable
};

// Probes COM1..COM99 once, fills settings.PortEntries ("COMn", the cable's with " QVR310 USB"),
// decides exchangePort when it is still 0, selects its entry and sets the cable label.
void FillPortList(PortDiscovery& ports, Settings& settings, int& exchangePort, const PortProbe& probe);

// Decides the family A port: a usable cable wins, else StoredComport (selecting its entry). Returns
// the message "Comport <n> not available" when the port is outside 1..99 (exchangePort unchanged),
// else an empty text.
std::string ChooseExchangePort(PortDiscovery& ports, Settings& settings, int& exchangePort, const PortProbe& probe);

}  // namespace zemat
