#pragma once
// Publishing a simulated port where the program looks for serial ports: a device link
// <devDir>/<tty> -> /dev/pts/N (ZEMAT_DEV_DIR), and for a USB cable a sysfs tree under <sysfsDir>
// (ZEMAT_SYSFS_DIR) in the layout of Linux:
//   class/tty/<tty>/device -> ../../../devices/zemat-sim/<usb>/<usb>:1.0   (the USB interface)
//   devices/zemat-sim/<usb>/<usb>:1.0/bInterfaceNumber                     "00"
//   devices/zemat-sim/<usb>/{idVendor,idProduct,serial}                    the cable's identity
#include <string>

namespace zemat::sim {

struct UsbIdentity {
  std::string vendor;   // "10c4"
  std::string product;  // "8075"
  std::string serial;   // "0001", the instance name of the Windows form
};

class PortPublication {
 public:
  PortPublication() = default;
  ~PortPublication() { Withdraw(); }
  PortPublication(const PortPublication&) = delete;
  PortPublication& operator=(const PortPublication&) = delete;

  // Creates the link (replacing a stale one) and, with a sysfs dir, the cable tree.
  bool Publish(const std::string& target, const std::string& devDir, const std::string& ttyName,
               const std::string& sysfsDir, const UsbIdentity& usb, std::string* error);
  // Removes what Publish created (as when the cable is pulled). Safe to call twice.
  void Withdraw();
  const std::string& LinkPath() const { return link_; }

 private:
  std::string target_;
  std::string link_;
  std::string ttyClassDir_;
  std::string usbDeviceDir_;
};

// The COM number the default port map gives a tty name (ttyS0 = COM1, ttyUSB0 = COM33,
// ttyACM0 = COM65); 0 for any other name.
int DefaultComNumber(const std::string& ttyName);

}  // namespace zemat::sim
