/*
 * Turns a registry PortName such as "COM12" into its COM number, 12.
 */
#include "base/text_helpers.h"
#include "link/usb_cable_lookup.h"

namespace zemat {

int ComNumberFromPortName(std::string_view portName) {
  const int32_t number = StrToIntLoose(Mid(portName, 4, 4));
  // Zero means no usable port, so the registry lookup then tries the plain device key.
  return number >= 1 && number <= 99 ? number : 0;
}

}  // namespace zemat
