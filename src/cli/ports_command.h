#pragma once
// "zemat-export ports": the COM ports of this machine with their devices, whether they open (and
// who holds a busy one), which instrument cable is behind them, and what on this machine may get
// in the way of a cable. Nothing is sent to any device.
#include <iosfwd>

#include "cli/port_status.h"

namespace zemat::cli {

int ListPorts(std::ostream& out);
int ListPorts(std::ostream& out, const HostPaths& host);

}  // namespace zemat::cli
