#pragma once
// COM numbers stay the program's vocabulary; on Linux they map to device paths.
// Default map: COM1-32 /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31, under
// $ZEMAT_DEV_DIR instead of /dev when set. Pinned entries (settings section "Ports") win in both
// directions.
#include <map>
#include <string>

namespace zemat {

class PortMap {
 public:
  // Reads ZEMAT_DEV_DIR at construction.
  PortMap();
  explicit PortMap(std::string deviceDir);

  void Pin(int comNumber, std::string devicePath);
  void ClearPins();
  // Device path of COMn; empty when n has no device (0, negative, 97..99 unpinned).
  std::string DevicePath(int comNumber) const;
  // COM number of a tty name such as "ttyUSB0" or a device path; 0 when none of 1..99.
  int ComNumberOf(const std::string& ttyNameOrPath) const;
  const std::string& DeviceDir() const { return deviceDir_; }

 private:
  std::string deviceDir_;
  std::map<int, std::string> pinned_;
};

// The map used by MakeSystemTransport(); LoadSettings pins the "Ports" entries into it.
PortMap& ProcessPortMap();

}  // namespace zemat
