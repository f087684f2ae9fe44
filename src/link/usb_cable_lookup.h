#pragma once
// The platform halves of FindUsbComPort, open to tests on fixture data.
#include <string>
#include <string_view>

#ifdef _WIN32
struct HKEY__;  // the registry key handle of <windows.h>, without including it here
#endif

namespace zemat {

class PortMap;

// Windows "PortName" value of a cable ("COM12"): characters 4-7 read loosely as a number;
// 0 when that is outside 1..99 ("COM123" gives 0).
int ComNumberFromPortName(std::string_view portName);

#ifdef _WIN32
// The Windows lookup below `root`\`enumKey` (normally HKEY_LOCAL_MACHINE and
// "SYSTEM\CurrentControlSet\Enum\USB"): the composite-device key first, then the plain one.
int FindUsbComPortInRegistry(HKEY__* root, const std::string& enumKey, const std::string& vendor,
                             const std::string& product, const std::string& instance);
#else
// The Linux lookup on the sysfs tree at `sysfsRoot` (normally "/sys"): the tty name is turned
// into a COM number by `ports`. 0 when no tty matches or its name has no COM number.
int FindUsbComPortIn(const std::string& sysfsRoot, const PortMap& ports, const std::string& vendor,
                     const std::string& product, const std::string& instance);
#endif

}  // namespace zemat
