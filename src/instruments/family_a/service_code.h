#pragma once
// The service codes that unlock a family A instrument's service commands.
#include <string_view>

namespace zemat::family_a {

// Instruments before version 2.x; also the prefix of a memory read on any generation.
inline constexpr std::string_view kServiceCode = "HWSWGIG360";
// Instruments of versions 2.x and 3.x ("QVR 310 Vers 2.x, 3.x" on the configuration page).
inline constexpr std::string_view kServiceCodeVers23 = "XAPESMY598";

}  // namespace zemat::family_a
