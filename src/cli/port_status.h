#pragma once
// What "zemat-export ports" finds out about this machine's COM ports, without sending anything to
// any device. port_status_posix.cpp and port_status_win32.cpp implement it.
#include <string>
#include <vector>

namespace zemat::cli {

// Where the Linux diagnostics look; tests point them at fixture folders.
struct HostPaths {
  std::string procDir = "/proc";  // $ZEMAT_PROC_DIR
  std::string rootDir;            // $ZEMAT_ROOT_DIR: prefix of /etc, /usr, /lib (udev rules, programs)
};
// The folders named by the environment, else the system's.
HostPaths HostPathsFromEnvironment();

struct PortStatus {
  int comNumber = 0;
  std::string device;  // "/dev/ttyUSB0", "\\.\COM3"
  std::string state;   // "opens", or what keeps it from opening, in words a technician can act on
};

// Every COM number 1..99 that has a device, in COM order.
std::vector<PortStatus> SystemPorts(const HostPaths& host);

// Advice about the machine as a whole (Linux: the udev rules, ModemManager, brltty); one text a
// note. None on Windows.
std::vector<std::string> HostAdvice(const HostPaths& host);

}  // namespace zemat::cli
