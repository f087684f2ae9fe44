// Cable lookup on Windows: the USB enumeration in the registry keeps the COM name of each
// USB-serial device under its vendor, product and instance.
#include <windows.h>

#include <string>

#include "link/usb_cable.h"
#include "link/usb_cable_lookup.h"

namespace zemat {
namespace {

// The "PortName" value under root\<key>; empty when the key or the value is missing.
std::string ReadPortName(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  char value[256] = {};
  DWORD type = 0;
  DWORD size = sizeof(value) - 1;  // room for the terminator a stored value may lack
  const LONG result = ::RegQueryValueExA(handle, "PortName", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(handle);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return std::string(value);
}

}  // namespace

int FindUsbComPortInRegistry(HKEY root, const std::string& enumKey, const std::string& vendor,
                             const std::string& product, const std::string& instance) {
  const std::string base = enumKey + "\\Vid_" + vendor + "&Pid_" + product;
  // The interface of a composite device first, then the plain device.
  int port = ComNumberFromPortName(ReadPortName(root, base + "&Mi_00\\" + instance + "_00\\Device Parameters"));
  if (port == 0) port = ComNumberFromPortName(ReadPortName(root, base + "\\" + instance + "\\Device Parameters"));
  return port;
}

int FindUsbComPort(const std::string& vendor, const std::string& product, const std::string& instance) {
  return FindUsbComPortInRegistry(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Enum\\USB", vendor, product,
                                  instance);
}

}  // namespace zemat
