#pragma once
// The USB-serial cable of the "WL6100"/"WL9100" instruments and how the direct session opens it.
#include "link/session.h"

namespace zemat::family_c {

// InstrumentKind while the family C cable is open.
inline constexpr int kKind = 3;
// A refused line setup names the port: "Init Error comport <n>".
inline constexpr const char* kInstrumentName = "WL6100/WL9100";
inline constexpr SessionCable kCable{{"10C4", "8310", "0001"}, kKind, 115200, true, kInstrumentName};

}  // namespace zemat::family_c
