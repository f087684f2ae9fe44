// The family A port list and port decision on a fixture of openable ports and a cable lookup.
#include "station/port_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zemat {
namespace {

struct Machine {
  // Ports that can be opened; 0 is no port. A fixed array: GCC 12 takes the inlined destruction
  // of a table of vectors for a read of uninitialised memory at -O3.
  std::array<int, 4> openable;
  int cablePort = 0;       // what the cable lookup answers for the family A cable
};

PortProbe ProbeOf(const Machine& m) {
  return {[&m](int n) { return n != 0 && std::find(m.openable.begin(), m.openable.end(), n) != m.openable.end(); },
          [&m] { return m.cablePort; }};
}

using Entries = std::vector<std::string>;

// What the program does at start: fill the list once, then decide the port.
TEST(PortChoice, StartWithTheCasesOfTheField) {
  struct Case {
    const char* what;
    Machine machine;
    int storedComport;
    // after FillPortList
    Entries entries;
    int cablePort;
    const char* label;
    // after ChooseExchangePort
    int selected;
    int exchangePort;
    const char* message;
  } const cases[] = {
      {"cable on free COM5 wins over the stored port", {{1, 3, 5}, 5}, 3,
       {"COM1", "COM3", "COM5 QVR310 USB"}, 5, "USB-Cable (COM5)", 2, 5, ""},
      {"cable port held by another program", {{1, 3}, 5}, 3,
       {"COM1", "COM3"}, -1, "No USB-Cable", 1, 3, ""},
      {"stored 3 with COM1 and COM3", {{1, 3}, 0}, 3, {"COM1", "COM3"}, 0, "No USB-Cable", 1, 3, ""},
      {"stored 1 with COM1 and COM3", {{1, 3}, 0}, 1, {"COM1", "COM3"}, 0, "No USB-Cable", 0, 1, ""},
      {"stored 4, COM4 the only port", {{4}, 0}, 4, {"COM4"}, 0, "No USB-Cable", 0, 4, ""},
      // The list keeps the entry FillPortList chose; the stored port is used all the same.
      {"stored 7 is not listed", {{1, 3}, 0}, 7, {"COM1", "COM3"}, 0, "No USB-Cable", 0, 7, ""},
      {"no settings file", {{1, 3}, 0}, 0, {"COM1", "COM3"}, 0, "No USB-Cable", 0, 1, "Comport 0 not available"},
      {"settings file without Comport", {{2}, 0}, -1, {"COM2"}, 0, "No USB-Cable", 0, 2,
       "Comport -1 not available"},
      {"stored number beyond the list", {{1}, 0}, 120, {"COM1"}, 0, "No USB-Cable", 0, 1,
       "Comport 120 not available"},
      {"no port at all", {{}, 0}, 0, {}, 0, "No USB-Cable", -1, 1, ""},
      {"two-digit ports", {{1, 12, 99}, 12}, 0, {"COM1", "COM12 QVR310 USB", "COM99"}, 12, "USB-Cable (COM12)", 1,
       12, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PortProbe probe = ProbeOf(c.machine);
    PortDiscovery ports;
    Settings settings;
    settings.StoredComport = c.storedComport;
    int exchangePort = 0;

    FillPortList(ports, settings, exchangePort, probe);
    EXPECT_EQ(settings.PortEntries, c.entries);
    EXPECT_EQ(ports.UsbCablePort, c.cablePort);
    EXPECT_EQ(ports.CableLabel, c.label);

    EXPECT_EQ(ChooseExchangePort(ports, settings, exchangePort, probe), c.message);
    EXPECT_EQ(settings.SelectedPortEntry, c.selected);
    EXPECT_EQ(exchangePort, c.exchangePort);
  }
}

TEST(PortChoice, FillSelectsTheEntryOfAnExchangePortAlreadyDecided) {
  const Machine m{{1, 3, 12}, 0};
  const struct {
    int exchangePort;
    int selected;
  } cases[] = {{3, 1}, {12, 2}, {7, -1}};
  for (const auto& c : cases) {
    PortDiscovery ports;
    Settings settings;
    int exchangePort = c.exchangePort;
    FillPortList(ports, settings, exchangePort, ProbeOf(m));
    EXPECT_EQ(exchangePort, c.exchangePort);  // only a port of 0 is decided here
    EXPECT_EQ(settings.SelectedPortEntry, c.selected) << c.exchangePort;
    EXPECT_EQ(ports.FirstPort, 1);
  }
}

TEST(PortChoice, CablePluggedInAfterTheStartIsUsedWithoutRestart) {
  Machine m{{1, 3}, 0};
  const PortProbe probe = ProbeOf(m);
  PortDiscovery ports;
  Settings settings;
  settings.StoredComport = 3;
  int exchangePort = 0;
  FillPortList(ports, settings, exchangePort, probe);
  EXPECT_EQ(ChooseExchangePort(ports, settings, exchangePort, probe), "");
  EXPECT_EQ(exchangePort, 3);

  m.openable[2] = 6;
  m.cablePort = 6;
  EXPECT_EQ(ChooseExchangePort(ports, settings, exchangePort, probe), "");
  EXPECT_EQ(exchangePort, 6);
  EXPECT_EQ(settings.PortEntries, (Entries{"COM1", "COM3"}));  // the list is filled once per run

  m.cablePort = 0;  // unplugged again: back to the stored port
  EXPECT_EQ(ChooseExchangePort(ports, settings, exchangePort, probe), "");
  EXPECT_EQ(exchangePort, 3);
}

TEST(PortChoice, ReopeningTheConfigurationSelectsTheStoredPortAgain) {
  const Machine m{{1, 3, 4}, 0};
  const PortProbe probe = ProbeOf(m);
  PortDiscovery ports;
  Settings settings;
  settings.StoredComport = 3;
  int exchangePort = 0;
  FillPortList(ports, settings, exchangePort, probe);
  ChooseExchangePort(ports, settings, exchangePort, probe);

  settings.SelectedPortEntry = 2;  // the technician picks COM4; it counts from the next start
  ChooseExchangePort(ports, settings, exchangePort, probe);
  EXPECT_EQ(settings.SelectedPortEntry, 1);
  EXPECT_EQ(exchangePort, 3);
}

}  // namespace
}  // namespace zemat
