/*
 * Prints the "ports" listing. First it maps the COM number each instrument driver's cable sits on
 * to a label. Then it prints one padded line per SystemPorts entry, with that label in brackets
 * where a cable matches. The host notes come last.
 */
#include "cli/ports_command.h"

#include <cctype>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>

#include "instruments/driver.h"
#include "link/port_map.h"
#include "link/usb_cable.h"

namespace zemat::cli {

int ListPorts(std::ostream& out) { return ListPorts(out, HostPathsFromEnvironment()); }

int ListPorts(std::ostream& out, const HostPaths& host) {
  std::map<int, std::string> cableOfPort;
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    const int port = FindUsbComPort(driver->cable);
    // A driver whose cable is not found gives no port above zero and is left out. A later driver
    // on the same port replaces an earlier one's label.
    if (port <= 0) continue;
    std::string family(driver->id);
    for (char& ch : family) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    cableOfPort[port] = std::string(driver->instrumentName) + " cable (family " + family + "), USB " +
                        driver->cable.vendor + ":" + driver->cable.product;
  }

  const auto ports = SystemPorts(host);
  for (const auto& port : ports) {
    out << std::left << std::setw(6) << ("COM" + std::to_string(port.comNumber)) << ' ' << std::setw(24)
        << port.device << ' ' << port.state;
    if (auto it = cableOfPort.find(port.comNumber); it != cableOfPort.end()) out << "  [" << it->second << "]";
    out << '\n';
  }
#ifdef _WIN32
  if (ports.empty()) out << "No serial port found.\n";
#else
  if (ports.empty()) out << "No serial port found (looked in " << ProcessPortMap().DeviceDir() << ").\n";
#endif
  for (const auto& note : HostAdvice(host)) out << "Note: " << note << '\n';
  return 0;
}

}  // namespace zemat::cli
