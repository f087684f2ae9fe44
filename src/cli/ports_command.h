#pragma once
// "zemat-export ports": the COM ports of this machine with their devices, whether they open and
// which instrument cable is behind them. Nothing is sent to any device.
#include <iosfwd>

namespace zemat::cli {

int ListPorts(std::ostream& out);

}  // namespace zemat::cli
