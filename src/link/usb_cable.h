#pragma once
// Finds the COM number of an instrument's USB-serial cable by vendor, product and instance.
#include <string>

namespace zemat {

// An instrument cable by its USB vendor, product and instance (the USB serial number).
struct UsbCableId {
  const char* vendor;
  const char* product;
  const char* instance;
};

// Linux: walks <sysfs root>/class/tty ($ZEMAT_SYSFS_DIR or /sys) for a tty on a USB interface whose
// device has idVendor, idProduct and serial equal (case-insensitive) to the arguments, trying the
// composite form (interface 00) first, then the plain form. Windows: the registry keys under
// SYSTEM\CurrentControlSet\Enum\USB. Returns the COM number 1..99, or 0 when none matches.
int FindUsbComPort(const std::string& vendor, const std::string& product, const std::string& instance);
inline int FindUsbComPort(const UsbCableId& cable) { return FindUsbComPort(cable.vendor, cable.product, cable.instance); }

}  // namespace zemat
