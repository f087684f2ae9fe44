#include "link/port_map.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zemat {
namespace {

namespace fs = std::filesystem;

// The default families of Linux serial devices, 32 COM numbers each, in COM order.
struct DeviceFamily {
  const char* prefix;
  int firstCom;
};
constexpr DeviceFamily kFamilies[] = {{"ttyS", 1}, {"ttyUSB", 33}, {"ttyACM", 65}};
constexpr int kFamilySize = 32;

bool IsValidComNumber(int n) { return n >= 1 && n <= 99; }

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// COM number of a default device name such as "ttyUSB3"; 0 when it is none of the families.
int DefaultComNumberOfName(const std::string& name) {
  for (const auto& family : kFamilies) {
    const std::string prefix = family.prefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (digits.size() == 2 && digits[0] == '0') continue;  // "ttyS05" is no kernel name
    const int index = std::stoi(digits);
    if (index < kFamilySize) return family.firstCom + index;
  }
  return 0;
}

// Two paths name the same device: equal texts, or both resolve to the same file (a by-id
// symlink and the tty it points to).
bool SameDevice(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(fs::path(a), fs::path(b), ec) && !ec;
}

}  // namespace

namespace {
std::string DeviceDirFromEnvironment() {
  const char* dir = std::getenv("ZEMAT_DEV_DIR");
  return (dir != nullptr && *dir != '\0') ? dir : "/dev";
}
}  // namespace

PortMap::PortMap() : PortMap(DeviceDirFromEnvironment()) {}

PortMap::PortMap(std::string deviceDir) : deviceDir_(std::move(deviceDir)) {
  while (deviceDir_.size() > 1 && deviceDir_.back() == '/') deviceDir_.pop_back();
}

void PortMap::Pin(int comNumber, std::string devicePath) {
  if (!IsValidComNumber(comNumber)) return;  // the port list only ever shows COM1..COM99
  if (devicePath.empty()) {
    pinned_.erase(comNumber);
    return;
  }
  pinned_[comNumber] = std::move(devicePath);
}

void PortMap::ClearPins() { pinned_.clear(); }

std::string PortMap::DevicePath(int comNumber) const {
  if (const auto pin = pinned_.find(comNumber); pin != pinned_.end()) return pin->second;
  for (const auto& family : kFamilies) {
    const int index = comNumber - family.firstCom;
    if (index < 0 || index >= kFamilySize) continue;
    const std::string path = deviceDir_ + "/" + family.prefix + std::to_string(index);
    // A device the user pinned under another number keeps only that number, so that one cable
    // never shows up twice in the port list.
    for (const auto& [number, pinnedPath] : pinned_) {
      if (SameDevice(pinnedPath, path)) return {};
    }
    return path;
  }
  return {};
}

int PortMap::ComNumberOf(const std::string& ttyNameOrPath) const {
  if (ttyNameOrPath.empty()) return 0;
  const bool isPath = ttyNameOrPath.find('/') != std::string::npos;
  const std::string path = isPath ? ttyNameOrPath : deviceDir_ + "/" + ttyNameOrPath;
  const std::string name = BaseName(ttyNameOrPath);

  for (const auto& [number, pinnedPath] : pinned_) {
    if (SameDevice(pinnedPath, path)) return number;
    if (!isPath) {
      // The cable lookup knows only the kernel's tty name; a pin may name that tty through a
      // stable alias (/dev/serial/by-id/...) that resolves to it.
      std::error_code ec;
      const fs::path target = fs::canonical(fs::path(pinnedPath), ec);
      if (!ec && target.filename().string() == name) return number;
    }
  }

  // The default map covers only the device folder.
  if (isPath && DirName(ttyNameOrPath) != deviceDir_) return 0;
  const int number = DefaultComNumberOfName(name);
  if (number == 0 || pinned_.count(number) != 0) return 0;  // that number belongs to a pinned device
  return number;
}

PortMap& ProcessPortMap() {
  static PortMap map;
  return map;
}

}  // namespace zemat
