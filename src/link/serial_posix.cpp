// TSerial's transport on Linux: termios on the device the port map names for COMn.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "link/port_map.h"
#include "link/serial_transport.h"

namespace zemat {
namespace {

bool DeviceGone(int error) { return error == EIO || error == ENXIO || error == ENODEV || error == EBADF; }

bool SpeedOf(uint32_t baud, speed_t& speed) {
  struct Entry {
    uint32_t baud;
    speed_t speed;
  };
  static constexpr Entry kSpeeds[] = {
      {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
      {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
      {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (const auto& entry : kSpeeds) {
    if (entry.baud == baud) {
      speed = entry.speed;
      return true;
    }
  }
  return false;
}

// Opens a terminal device the way Windows opens a COM port: read/write, no sharing. The advisory
// lock makes a second open fail, also from this same process (flock locks belong to the open
// file, not to the process). Returns -1 when the device is missing, busy or no terminal, and
// says which in `failure`.
int OpenExclusive(const std::string& path, OpenFailure* failure = nullptr) {
  auto fail = [failure](OpenFailure why) {
    if (failure) *failure = why;
    return -1;
  };
  if (path.empty()) return fail(OpenFailure::Missing);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENODEV || errno == ENXIO) return fail(OpenFailure::Missing);
    if (errno == EACCES || errno == EPERM) return fail(OpenFailure::NoPermission);
    if (errno == EBUSY) return fail(OpenFailure::Busy);
    return fail(OpenFailure::Other);
  }
  if (!::isatty(fd)) {
    ::close(fd);
    return fail(OpenFailure::NotASerialPort);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return fail(OpenFailure::Busy);
  }
  if (failure) *failure = OpenFailure::None;
  return fd;
}

// Bits 4-5 / 12-13 of the DCB flags word: 0 off, 1 on, 2 handshake, 3 toggle.
int DtrControl(uint32_t flags) { return static_cast<int>((flags >> 4) & 3u); }
int RtsControl(uint32_t flags) { return static_cast<int>((flags >> 12) & 3u); }

class PosixSerial final : public SerialTransport {
 public:
  explicit PosixSerial(const PortMap& ports) : ports_(ports) {}
  ~PosixSerial() override { Close(); }

  bool Known(int portNumber) override {
    const std::string path = ports_.DevicePath(portNumber);
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
  }

  bool Probe(int portNumber) override {
    const int fd = OpenExclusive(ports_.DevicePath(portNumber));
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  // Linux keeps its own queue sizes; the requested ones have no equivalent.
  bool Open(int portNumber, int, int) override {
    Close();
    fd_ = OpenExclusive(ports_.DevicePath(portNumber), &openFailure_);
    gone_ = false;
    return fd_ >= 0;
  }

  bool IsOpen() const override { return fd_ >= 0; }
  OpenFailure LastOpenFailure() const override { return openFailure_; }

  bool ApplyLine(const Dcb& block) override {
    if (fd_ < 0) return false;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return false;
    ::cfmakeraw(&tio);  // no echo, no CR/LF translation: the replies' CR must arrive as sent
    speed_t speed{};
    if (!SpeedOf(block.baudRate, speed)) return false;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);

    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (block.byteSize) {
      case 5: tio.c_cflag |= CS5; break;
      case 6: tio.c_cflag |= CS6; break;
      case 7: tio.c_cflag |= CS7; break;
      case 8: tio.c_cflag |= CS8; break;
      default: return false;
    }
    switch (block.parity) {
      case 0: break;
      case 1: tio.c_cflag |= PARENB | PARODD; break;
      case 2: tio.c_cflag |= PARENB; break;
      case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;  // mark
      case 4: tio.c_cflag |= PARENB | CMSPAR; break;           // space
      default: return false;
    }
    if (block.flags & dcb::kParityCheck) tio.c_iflag |= INPCK;
    if (block.stopBits == 1 || block.stopBits == 2) tio.c_cflag |= CSTOPB;  // 1.5 has no termios form
    if (block.flags & dcb::kOutxCtsFlow) tio.c_cflag |= CRTSCTS;
    if (block.flags & dcb::kOutX) tio.c_iflag |= IXON;
    if (block.flags & dcb::kInX) tio.c_iflag |= IXOFF;
    tio.c_cc[VSTART] = static_cast<cc_t>(block.xonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(block.xoffChar);
    // Reads only fetch what is already queued.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return false;

    // Windows switches DTR and RTS with the control block; a pseudo-terminal has no modem lines
    // and that must not fail the setup.
    SetModemLines(block);
    return true;
  }

  bool ApplyModemLines(const Dcb& block) override { return fd_ >= 0 && SetModemLines(block); }

  void Write(const uint8_t* data, int count) override {
    if (fd_ < 0 || count <= 0) return;
    pending_.insert(pending_.end(), data, data + count);
    Flush();
  }

  int Read(uint8_t* data, int count) override {
    if (fd_ < 0) return 0;
    Flush();
    if (gone_) return -1;
    const ssize_t n = ::read(fd_, data, static_cast<size_t>(count));
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      gone_ = true;
      return -1;
    }
    // A tty that was hung up (cable pulled, far end of a pseudo-terminal closed) reads as empty.
    if (HungUp()) {
      gone_ = true;
      return -1;
    }
    return 0;
  }

  int InQueue() override {
    if (fd_ < 0) return 0;
    Flush();
    if (gone_) return -1;
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0) {
      if (DeviceGone(errno)) gone_ = true;
      return gone_ ? -1 : 0;
    }
    if (count > 0) return count;
    if (HungUp()) {
      gone_ = true;
      return -1;
    }
    return 0;
  }

  int OutQueue() override {
    if (fd_ < 0) return 0;
    Flush();
    if (gone_) return -1;
    int count = 0;
    if (::ioctl(fd_, TIOCOUTQ, &count) != 0) {
      // Pseudo-terminals may not answer this; only a vanished device is an error.
      if (DeviceGone(errno)) {
        gone_ = true;
        return -1;
      }
      count = 0;
    }
    return count + static_cast<int>(pending_.size());
  }

  void Close() override {
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
    fd_ = -1;
    pending_.clear();
    gone_ = false;
  }

  WaitHandle InputWaitHandle() const override { return fd_ >= 0 ? fd_ : kNoWaitHandle; }

 private:
  bool HungUp() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  bool SetModemLines(const Dcb& block) {
    int on = 0;
    int off = 0;
    switch (DtrControl(block.flags)) {
      case 0: off |= TIOCM_DTR; break;
      case 1: on |= TIOCM_DTR; break;
      case 2: on |= TIOCM_DTR; break;  // Linux has no DTR/DSR flow control: show readiness
      default: break;
    }
    switch (RtsControl(block.flags)) {
      case 0: off |= TIOCM_RTS; break;
      case 1: on |= TIOCM_RTS; break;
      default: break;  // handshake (CRTSCTS) and toggle: the driver drives RTS
    }
    bool ok = true;
    if (on != 0 && ::ioctl(fd_, TIOCMBIS, &on) != 0) ok = false;
    if (off != 0 && ::ioctl(fd_, TIOCMBIC, &off) != 0) ok = false;
    return ok;
  }

  // Windows queues a whole overlapped write in the driver. Here a full output queue
  // (XOFF, CTS low) must neither block the window nor lose the command: what does not fit is
  // kept and handed on at the next call.
  void Flush() {
    while (!pending_.empty() && !gone_) {
      const ssize_t n = ::write(fd_, pending_.data(), pending_.size());
      if (n > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        gone_ = true;
        pending_.clear();
      }
      return;
    }
  }

  const PortMap& ports_;
  int fd_ = -1;
  bool gone_ = false;
  OpenFailure openFailure_ = OpenFailure::None;
  std::vector<uint8_t> pending_;
};

}  // namespace

std::unique_ptr<SerialTransport> MakeSystemTransport(const PortMap& ports) {
  return std::make_unique<PosixSerial>(ports);
}

std::unique_ptr<SerialTransport> MakeSystemTransport() { return MakeSystemTransport(ProcessPortMap()); }

}  // namespace zemat
