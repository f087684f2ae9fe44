#pragma once
// Why an instrument line failed, so that an error box can say what to do about it.
#include <string>
#include <string_view>

#include "link/serial_transport.h"

namespace zemat {

enum class LinkFailure {
  None,
  NoCable,        // the instrument's USB cable is not plugged in
  PortMissing,    // the COM port has no device
  NoPermission,   // the user may not open the port
  PortBusy,       // another program holds the port
  NoReply,        // the port opened, but the instrument did not answer in time
  PortVanished,   // the device went away while it was open (cable pulled)
};

// The cause of a failed TSerial::Open.
LinkFailure FailureOfOpen(OpenFailure failure);

// The second line of an error box: the likely cause and the fix; "" for None.
std::string FailureHint(LinkFailure failure);

// `message` as it has always read, followed by the hint on a line of its own (when there is one).
std::string WithHint(std::string_view message, LinkFailure failure);

}  // namespace zemat
