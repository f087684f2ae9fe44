#include "cli/ports_command.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>

#include "instruments/driver.h"
#include "link/port_map.h"
#include "link/usb_cable.h"

namespace zemat::cli {

namespace {

// What opening the device tells about it, in the words a technician can act on.
std::string OpenState(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM)
      return "no permission: add your user to the dialout group (sudo usermod -aG dialout $USER), then log in "
             "again";
    if (errno == EBUSY) return "in use by another program";
    return std::string("cannot be opened: ") + std::strerror(errno);
  }
  std::string state = "opens";
  termios t{};
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) state = "in use by another program";
  else if (tcgetattr(fd, &t) != 0) state = "opens, but no serial hardware answers behind it";
  ::close(fd);
  return state;
}

}  // namespace

int ListPorts(std::ostream& out) {
  std::map<int, std::string> cableOfPort;
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    const int port = FindUsbComPort(driver->cable);
    if (port <= 0) continue;
    std::string family(driver->id);
    for (char& ch : family) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    cableOfPort[port] = std::string(driver->instrumentName) + " cable (family " + family + "), USB " +
                        driver->cable.vendor + ":" + driver->cable.product;
  }

  int listed = 0;
  for (int n = 1; n <= 99; ++n) {
    const std::string path = ProcessPortMap().DevicePath(n);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) continue;
    ++listed;
    out << std::left << std::setw(6) << ("COM" + std::to_string(n)) << ' ' << std::setw(24) << path << ' '
        << OpenState(path);
    if (auto it = cableOfPort.find(n); it != cableOfPort.end()) out << "  [" << it->second << "]";
    out << '\n';
  }
  if (listed == 0) out << "No serial port found (looked in " << ProcessPortMap().DeviceDir() << ").\n";
  return 0;
}

}  // namespace zemat::cli
