#pragma once
// Linux: which processes hold a serial device, as far as /proc shows them to this user.
#include <string>
#include <vector>

namespace zemat::cli {

struct PortHolder {
  int pid = 0;
  std::string name;  // <proc>/<pid>/comm
  bool operator==(const PortHolder&) const = default;
};

// The processes that hold `device` (a path; links are followed): the owners of a lock on it listed
// in <procDir>/locks, readable by everyone (this program's own lock, for one), and the processes
// whose <procDir>/<pid>/fd links lead to it, which only root sees for other users' processes.
// Sorted by pid, each once.
std::vector<PortHolder> FindPortHolders(const std::string& procDir, const std::string& device);

// "zemat-export (pid 4242), minicom (pid 17)"; empty for no holders.
std::string DescribeHolders(const std::vector<PortHolder>& holders);

}  // namespace zemat::cli
