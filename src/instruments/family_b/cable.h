#pragma once
// The USB-serial cable of the "RZ470" instruments and how the direct session opens it.
#include "link/session.h"

namespace zemat::family_b {

// InstrumentKind while the family B cable is open.
inline constexpr int kKind = 2;
// 9600 bit/s until a Plus instrument is switched to kPlusLineSpeed.
inline constexpr const char* kInstrumentName = "RZ470";
inline constexpr SessionCable kCable{{"10C4", "830F", "0001"}, kKind, 9600, false, kInstrumentName};
inline constexpr int32_t kPlusLineSpeed = 115200;

}  // namespace zemat::family_b
