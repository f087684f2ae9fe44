#pragma once
// The platform halves of FindUsbComPort, open to tests on fixture data.
#include <string>
#include <string_view>

namespace zemat {

class PortMap;

// Windows "PortName" value of a cable ("COM12"): characters 4-7 read loosely as a number;
// 0 when that is outside 1..99 ("COM123" gives 0).
int ComNumberFromPortName(std::string_view portName);

#ifndef _WIN32
// The Linux lookup on the sysfs tree at `sysfsRoot` (normally "/sys"): the tty name is turned
// into a COM number by `ports`. 0 when no tty matches or its name has no COM number.
int FindUsbComPortIn(const std::string& sysfsRoot, const PortMap& ports, const std::string& vendor,
                     const std::string& product, const std::string& instance);
#endif

}  // namespace zemat
