#pragma once
// The USB-serial cable of the "QVR 310" instruments.
#include "link/usb_cable.h"

namespace zemat::family_a {

inline constexpr UsbCableId kCable{"10C4", "8075", "0001"};
inline constexpr const char* kInstrumentName = "QVR 310";

}  // namespace zemat::family_a
