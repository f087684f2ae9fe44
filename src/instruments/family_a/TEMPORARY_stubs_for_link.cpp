// TEMPORARY — DELETE AT MERGE. Stand-ins for pieces that other branches deliver (the measurement
// table, the export selection, the port map, the cable lookup, the settings file, the port choice
// and the termios transport), so that this branch links and its simulator tests can run over a
// real pseudo-terminal. Nothing here is the real behaviour; the family A code never relies on it.
// The CMake block in this folder that drops serial_posix.cpp goes away with this file.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/export_selection.h"
#include "link/port_map.h"
#include "link/serial_transport.h"
#include "link/usb_cable.h"
#include "shell/port_choice.h"
#include "shell/settings_file.h"
#include "shell/station.h"
#include "table/measurement_table.h"
#include "link/text_helpers.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace zemat {

// --- measurement table (export-engine branch) ---
void MeasurementTable::ClearGrid() {
  // Row 0 takes cells until AddRow moves on; after clearing, the next AddRow makes GridRow 1 and
  // the grid two rows tall.
  grid.ClearCells();
  GridRow = 0;
}
void MeasurementTable::AddRow() {
  // The row count is always one more than the current row's index: after three AddRow calls from a
  // cleared grid, GridRow is 3 and the grid has 4 rows.
  ++GridRow;
  grid.SetRowCount(GridRow + 1);
}
// SetCell and Cell reach only the current row, so cells must be written after the AddRow of their
// row.
void MeasurementTable::SetCell(int col, std::string text) { grid.SetCell(col, GridRow, std::move(text)); }
const std::string& MeasurementTable::Cell(int col) const { return grid.Cell(col, GridRow); }
// TakeFormats and LayOutHeadings leave the table as it is; SetDecimalChar and FormatDateTime10
// hand back their text unchanged.
void MeasurementTable::TakeFormats(const Settings&) {}
void MeasurementTable::LayOutHeadings(HeadingLanguage, bool, const Settings&) {}
std::string MeasurementTable::SetDecimalChar(std::string_view text) const { return std::string(text); }
std::string MeasurementTable::FormatDateTime10(std::string_view packed, int) const { return std::string(packed); }

// --- export selection (export-engine branch) ---
TZorExportType ExportSelection::TypeAt(int index) const { return static_cast<TZorExportType>(index); }
// The selection is the index as given; TypeAt casts an index straight to the export type, so list
// order equals enumerator order.
void ExportSelection::SelectItem(int index) { selected_ = index; }
void ExportSelection::SetViewStyle(bool) {}

// --- settings file (shell-link branch) ---
std::string DefaultSettingsPath(const std::string& programFolder) { return programFolder + "zemat_it.ini"; }
// Neither call reads the file, so Settings and the window placement keep whatever they held.
void LoadSettings(const std::string&, Settings&) {}
void RestoreFormStorage(const std::string&, Settings&, WindowPlacement*) {}

// --- port map (shell-link branch) ---
namespace {
// An unset or empty variable gives the fallback.
const char* EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}
// A tty name prefix and the COM number its device 0 maps to; each family spans 32 numbers.
struct Family {
  const char* prefix;
  int first;
};
// ttyS0 to ttyS31 are COM1 to COM32, ttyUSB0 onwards COM33 to COM64, and ttyACM0 onwards COM65 to
// COM96.
constexpr Family kTtyFamilies[] = {{"ttyS", 1}, {"ttyUSB", 33}, {"ttyACM", 65}};
}  // namespace

PortMap::PortMap() : deviceDir_(EnvOr("ZEMAT_DEV_DIR", "/dev")) {}
PortMap::PortMap(std::string deviceDir) : deviceDir_(std::move(deviceDir)) {}
// A pinned path overrides the computed one for that number, in both directions of the lookup.
void PortMap::Pin(int comNumber, std::string devicePath) { pinned_[comNumber] = std::move(devicePath); }
void PortMap::ClearPins() { pinned_.clear(); }
// COM35 gives deviceDir/ttyUSB2; a number outside 1 to 96 that is not pinned gives an empty path.
std::string PortMap::DevicePath(int n) const {
  if (auto it = pinned_.find(n); it != pinned_.end()) return it->second;
  for (const auto& f : kTtyFamilies)
    if (n >= f.first && n < f.first + 32) return deviceDir_ + "/" + f.prefix + std::to_string(n - f.first);
  return {};
}
int PortMap::ComNumberOf(const std::string& ttyNameOrPath) const {
  for (const auto& [n, path] : pinned_)
    if (path == ttyNameOrPath) return n;
  const std::string name = std::filesystem::path(ttyNameOrPath).filename().string();
  // The first family whose prefix matches decides the result; the loop never goes on to another
  // family after that.
  for (const auto& f : {kTtyFamilies[1], kTtyFamilies[2], kTtyFamilies[0]}) {
    const std::string prefix = f.prefix;
    // Skips names without this prefix or with nothing after it.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = f.first + std::atoi(digits.c_str());
    // ttyUSB3 gives 36; ttyUSB40 gives 73, which lies past its family's 32 numbers, so 0.
    return n < f.first + 32 && n <= 99 ? n : 0;
  }
  return 0;
}
// One map for the whole process, built on first use and reading ZEMAT_DEV_DIR only then.
PortMap& ProcessPortMap() {
  static PortMap map;
  return map;
}

// --- cable lookup (shell-link branch): composite form only ---
int FindUsbComPort(const std::string& vendor, const std::string& product, const std::string& instance) {
  namespace fs = std::filesystem;
  // The file's first line in upper case; a missing file gives an empty string.
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
  };
  auto upper = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
  };
  std::error_code ec;
  const fs::path root = fs::path(EnvOr("ZEMAT_SYSFS_DIR", "/sys")) / "class" / "tty";
  // With the error_code overload a missing root yields no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    // The tty's device link resolves to a USB interface; only interface 00 counts, and its parent
    // folder holds the device's ids.
    const fs::path iface = fs::canonical(entry.path() / "device", ec);
    if (ec || read(iface / "bInterfaceNumber") != "00") continue;
    const fs::path usb = iface.parent_path();
    // Both sides are upper-cased, so the match ignores case; the result can still be 0 when the
    // tty name has no COM number.
    if (read(usb / "idVendor") == upper(vendor) && read(usb / "idProduct") == upper(product) &&
        read(usb / "serial") == upper(instance))
      return ProcessPortMap().ComNumberOf(entry.path().filename().string());
  }
  return 0;
}

// --- port choice on the Station (shell-link branch) ---
void Station::ChooseExchangePort() {
  // A found cable that passes the probe wins; otherwise the stored port is used. PortNumber keeps
  // the found number even when the probe fails.
  int port = FindUsbComPort(kFamilyACable.vendor, kFamilyACable.product, kFamilyACable.instance);
  if (port > 0) {
    exchange.Port().PortNumber = port;
    if (!exchange.Port().ProbePort()) port = 0;
  }
  if (port <= 0) port = settings.StoredComport;
  // A stored 0 with no cable shows "Comport 0 not available" and leaves ExchangePort as it was.
  if (port >= 1 && port <= 99) exchange.ExchangePort = port;
  else desk.ShowError("Comport " + std::to_string(port) + " not available");
}

// --- termios transport (shell-link branch) ---
#ifndef _WIN32
namespace {
// Holds one descriptor at a time and refers to its PortMap, which must outlive it.
class TemporaryTtyTransport final : public SerialTransport {
 public:
  explicit TemporaryTtyTransport(const PortMap& map) : map_(map) {}
  ~TemporaryTtyTransport() override { Close(); }
  // Checks only that the mapped path exists; nothing is opened.
  bool Known(int n) override { return !map_.DevicePath(n).empty() && access(map_.DevicePath(n).c_str(), F_OK) == 0; }
  // Opens and locks, then lets go; true only when no other holder has the device locked.
  bool Probe(int n) override {
    const int fd = OpenLocked(n);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  // Speed and other arguments are ignored here; any earlier descriptor is closed first.
  bool Open(int n, int, int) override {
    Close();
    fd_ = OpenLocked(n);
    return fd_ >= 0;
  }
  bool IsOpen() const override { return fd_ >= 0; }
  bool ApplyLine(const Dcb& block) override {
    termios t{};
    if (fd_ < 0 || tcgetattr(fd_, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // Only baudRate is read from the block: 38400 becomes 9600, 100000 becomes 57600.
    const speed_t speed = block.baudRate >= 115200 ? B115200 : block.baudRate >= 57600 ? B57600 : B9600;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return tcsetattr(fd_, TCSANOW, &t) == 0;
  }
  // DTR and RTS follow the block's flags; the other modem bits are written back as they were read.
  bool ApplyModemLines(const Dcb& block) override {
    int bits = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCMGET, &bits) != 0) return false;
    bits = (block.flags & dcb::kDtrControlEnable) ? (bits | TIOCM_DTR) : (bits & ~TIOCM_DTR);
    bits = (block.flags & dcb::kRtsControlEnable) ? (bits | TIOCM_RTS) : (bits & ~TIOCM_RTS);
    return ioctl(fd_, TIOCMSET, &bits) == 0;
  }
  // On EAGAIN it waits up to 100 ms for room and retries; any other failure returns with the rest
  // unwritten and no error reported.
  void Write(const uint8_t* data, int count) override {
    while (fd_ >= 0 && count > 0) {
      const ssize_t n = ::write(fd_, data, static_cast<size_t>(count));
      if (n > 0) {
        data += n;
        count -= static_cast<int>(n);
      } else if (n < 0 && errno == EAGAIN) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 100);
      } else {
        return;
      }
    }
  }
  // 0 means nothing to read now, -1 that the line has gone.
  int Read(uint8_t* data, int count) override {
    if (fd_ < 0) return 0;
    const ssize_t n = ::read(fd_, data, static_cast<size_t>(count));
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return -1;  // end of file or EIO: the other side has gone
  }
  int InQueue() override {
    if (fd_ < 0) return 0;
    pollfd p{fd_, POLLIN, 0};
    // A hangup or error reports -1 even when bytes are still buffered.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
    int n = 0;
    return ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
  }
  int OutQueue() override {
    int n = 0;
    return fd_ >= 0 && ioctl(fd_, TIOCOUTQ, &n) == 0 ? n : 0;
  }
  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  WaitHandle InputWaitHandle() const override { return fd_ >= 0 ? fd_ : kNoWaitHandle; }

 private:
  // Non-blocking and without becoming the controlling terminal; the exclusive non-blocking lock
  // makes a second open of the same device fail while the first holds it.
  int OpenLocked(int n) const {
    const std::string path = map_.DevicePath(n);
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  const PortMap& map_;
  int fd_ = -1;
};
}  // namespace

std::unique_ptr<SerialTransport> MakeSystemTransport(const PortMap& ports) {
  return std::make_unique<TemporaryTtyTransport>(ports);
}
std::unique_ptr<SerialTransport> MakeSystemTransport() { return MakeSystemTransport(ProcessPortMap()); }
#endif

}  // namespace zemat

namespace zemat {
// --- port list (shell-link branch): the stored port wins unless a cable is found ---
void FillPortList(PortDiscovery& ports, Settings& settings, int& exchangePort, const PortProbe& probe) {
  // The list is rebuilt from scratch; when no port was chosen yet, the first listed entry goes
  // through StrToIntLoose into exchangePort, while the cable's port is only recorded.
  settings.PortEntries.clear();
  ports.UsbCablePort = probe.findUsbComPort(kFamilyACable);
  for (int n = 1; n <= 99; ++n)
    if (probe.canOpen(n)) settings.PortEntries.push_back("COM" + std::to_string(n));
  if (exchangePort == 0 && !settings.PortEntries.empty()) exchangePort = StrToIntLoose(settings.PortEntries[0]);
}
}  // namespace zemat
