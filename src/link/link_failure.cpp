/*
 * Turns the reason a port open failed into one of the broader line-failure causes, and turns each
 * cause into a one-line remedy. FailureOfOpen sets the exchange's Failure when its open fails;
 * WithHint reads that cause to extend an error box's text.
 */
#include "link/link_failure.h"

namespace zemat {

LinkFailure FailureOfOpen(OpenFailure failure) {
  switch (failure) {
    case OpenFailure::None: return LinkFailure::None;
    case OpenFailure::Missing:
    case OpenFailure::NotASerialPort: return LinkFailure::PortMissing;
    case OpenFailure::NoPermission: return LinkFailure::NoPermission;
    case OpenFailure::Busy: return LinkFailure::PortBusy;
    // An unexplained open failure breaks out to the PortMissing return below, so the box still
    // suggests checking the port and cable.
    case OpenFailure::Other: break;
  }
  return LinkFailure::PortMissing;
}

std::string FailureHint(LinkFailure failure) {
  switch (failure) {
    case LinkFailure::None: return {};
    case LinkFailure::NoCable: return "The instrument's USB cable is not connected: plug it in and try again.";
    case LinkFailure::PortMissing: return "The port cannot be used: check the port and the cable.";
    case LinkFailure::NoPermission:
      return "No permission to open the port: add the user to the dialout group "
             "(sudo usermod -aG dialout $USER), then log in again.";
    case LinkFailure::PortBusy: return "The port is in use by another program: close that program and try again.";
    case LinkFailure::NoReply: return "No reply: check the cable and that the instrument is switched on.";
    case LinkFailure::PortVanished: return "The port vanished: the cable was pulled. Plug it in again and repeat.";
  }
  return {};
}

std::string WithHint(std::string_view message, LinkFailure failure) {
  std::string text(message);
  const std::string hint = FailureHint(failure);
  // For None the hint is empty, so the message comes back unchanged with no trailing newline.
  if (!hint.empty()) text += "\n" + hint;
  return text;
}

}  // namespace zemat
