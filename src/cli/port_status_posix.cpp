// "ports" on Linux: the COM numbers' devices, whether they open, who holds a busy one, and what on
// this machine may get in the way of a USB-serial cable.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/environment.h"
#include "cli/host_services.h"
#include "cli/port_holders.h"
#include "cli/port_status.h"
#include "link/port_map.h"

namespace zemat::cli {

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const std::string value = EnvironmentValue(name);
  return value.empty() ? fallback : value;
}

std::string BusyState(const HostPaths& host, const std::string& path) {
  const std::string holders = DescribeHolders(FindPortHolders(host.procDir, path));
  if (!holders.empty()) return "in use by another program: " + holders;
  if (::geteuid() == 0) return "in use by another program";
  return "in use by another program (run as root to see which: sudo zemat-export ports)";
}

// What opening the device tells about it, in the words a technician can act on.
std::string OpenState(const HostPaths& host, const std::string& path, bool udevRules) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) {
      std::string state =
          "no permission: add your user to the dialout group (sudo usermod -aG dialout $USER), then log in again";
      if (udevRules) state += "; or plug the cable in again so that the udev rules give it to you";
      return state;
    }
    if (errno == EBUSY) return BusyState(host, path);
    return std::string("cannot be opened: ") + std::strerror(errno);
  }
  std::string state = "opens";
  termios t{};
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  const bool noSerial = !locked && ::tcgetattr(fd, &t) != 0;
  ::close(fd);  // before looking for holders, so that this program is not one of them
  if (locked) return BusyState(host, path);
  if (noSerial) return "opens, but no serial hardware answers behind it";
  return state;
}

}  // namespace

HostPaths HostPathsFromEnvironment() {
  HostPaths host;
  host.procDir = EnvOr("ZEMAT_PROC_DIR", "/proc");
  host.rootDir = EnvOr("ZEMAT_ROOT_DIR", "");
  while (!host.rootDir.empty() && host.rootDir.back() == '/') host.rootDir.pop_back();
  return host;
}

std::vector<PortStatus> SystemPorts(const HostPaths& host) {
  const bool udevRules = !InspectHost(host.procDir, host.rootDir).udevRules.empty();
  std::vector<PortStatus> ports;
  for (int n = 1; n <= 99; ++n) {
    const std::string path = ProcessPortMap().DevicePath(n);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) continue;
    ports.push_back({n, path, OpenState(host, path, udevRules)});
  }
  return ports;
}

std::vector<std::string> HostAdvice(const HostPaths& host) { return AdviceFor(InspectHost(host.procDir, host.rootDir)); }

}  // namespace zemat::cli
