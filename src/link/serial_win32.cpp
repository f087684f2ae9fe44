// TSerial's transport on Windows: the Win32 communications API on "\\.\COMn".
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "link/port_map.h"
#include "link/serial_transport.h"

namespace zemat {
namespace {

static_assert(sizeof(DCB) == 28, "the device control block is 28 bytes");
static_assert(sizeof(COMMCONFIG) == 52, "the default configuration record is 52 bytes");

// The flags word follows DCBlength and BaudRate; our Dcb keeps its bit layout.
constexpr std::size_t kDcbFlagsOffset = 2 * sizeof(DWORD);

std::string DeviceName(int portNumber) { return "\\\\.\\COM" + std::to_string(portNumber); }

HANDLE OpenComPort(int portNumber) {
  return ::CreateFileA(DeviceName(portNumber).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
}

class Win32Serial final : public SerialTransport {
 public:
  ~Win32Serial() override { Close(); }

  bool Known(int portNumber) override {
    COMMCONFIG config{};
    DWORD size = sizeof(config);
    const std::string name = "COM" + std::to_string(portNumber);
    return ::GetDefaultCommConfigA(name.c_str(), &config, &size) != FALSE;
  }

  bool Probe(int portNumber) override {
    const HANDLE h = OpenComPort(portNumber);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
  }

  bool Open(int portNumber, int inQueue, int outQueue) override {
    Close();
    handle_ = OpenComPort(portNumber);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    ::SetupComm(handle_, static_cast<DWORD>(inQueue), static_cast<DWORD>(outQueue));
    // Reads return at once with what is queued, so that no read is ever left pending.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    ::SetCommTimeouts(handle_, &timeouts);
    ::SetCommMask(handle_, EV_RXCHAR);
    readEvent_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    inputEvent_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return true;
  }

  bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }

  bool ApplyLine(const Dcb& block) override {
    if (!IsOpen()) return false;
    DCB d{};
    d.DCBlength = sizeof(DCB);
    d.BaudRate = block.baudRate;
    std::memcpy(reinterpret_cast<char*>(&d) + kDcbFlagsOffset, &block.flags, sizeof(block.flags));
    d.XonLim = block.xonLim;
    d.XoffLim = block.xoffLim;
    d.ByteSize = block.byteSize;
    d.Parity = block.parity;
    d.StopBits = block.stopBits;
    d.XonChar = block.xonChar;
    d.XoffChar = block.xoffChar;
    d.ErrorChar = block.errorChar;
    d.EofChar = block.eofChar;
    d.EvtChar = block.evtChar;
    return ::SetCommState(handle_, &d) != FALSE;
  }

  // The control block applied by ApplyLine already switched DTR and RTS.
  bool ApplyModemLines(const Dcb&) override { return IsOpen(); }

  // Fire and forget, but the bytes and the overlap record must outlive the call: each write keeps
  // its own copy until the driver reports it done.
  void Write(const uint8_t* data, int count) override {
    if (!IsOpen() || count <= 0) return;
    ReapWrites();
    auto& write = writes_.emplace_back();
    write.data.assign(data, data + count);
    if (!::WriteFile(handle_, write.data.data(), static_cast<DWORD>(count), nullptr, &write.overlap) &&
        ::GetLastError() != ERROR_IO_PENDING) {
      writes_.pop_back();
    }
  }

  int Read(uint8_t* data, int count) override {
    if (!IsOpen()) return 0;
    OVERLAPPED overlap{};
    overlap.hEvent = readEvent_;
    ::ResetEvent(readEvent_);
    DWORD done = 0;
    if (!::ReadFile(handle_, data, static_cast<DWORD>(count), nullptr, &overlap)) {
      if (::GetLastError() != ERROR_IO_PENDING) return -1;  // the device has gone
    }
    // With the read time-outs set at open this completes at once.
    if (!::GetOverlappedResult(handle_, &overlap, &done, TRUE)) return -1;
    return static_cast<int>(done);
  }

  int InQueue() override {
    COMSTAT status{};
    if (!QueryStatus(status)) return -1;
    if (status.cbInQue == 0) ArmInputWait();
    return static_cast<int>(status.cbInQue);
  }

  int OutQueue() override {
    COMSTAT status{};
    if (!QueryStatus(status)) return -1;
    ReapWrites();
    return static_cast<int>(status.cbOutQue);
  }

  void Close() override {
    if (!IsOpen()) return;
    ::SetCommMask(handle_, 0);  // completes a pending input wait
    ::CancelIo(handle_);
    DWORD done = 0;
    if (waitPending_) ::GetOverlappedResult(handle_, &waitOverlap_, &done, TRUE);
    for (auto& write : writes_) ::GetOverlappedResult(handle_, &write.overlap, &done, TRUE);
    writes_.clear();
    waitPending_ = false;
    ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (readEvent_ != nullptr) ::CloseHandle(readEvent_);
    if (inputEvent_ != nullptr) ::CloseHandle(inputEvent_);
    readEvent_ = inputEvent_ = nullptr;
  }

  // Signalled when a byte arrives (armed by InQueue finding the queue empty).
  WaitHandle InputWaitHandle() const override {
    return IsOpen() ? reinterpret_cast<WaitHandle>(inputEvent_) : kNoWaitHandle;
  }

 private:
  struct PendingWrite {
    OVERLAPPED overlap{};
    std::vector<uint8_t> data;
  };

  bool QueryStatus(COMSTAT& status) {
    if (!IsOpen()) return true;
    DWORD errors = 0;
    return ::ClearCommError(handle_, &errors, &status) != FALSE;  // also clears line errors
  }

  void ReapWrites() {
    writes_.remove_if([](const PendingWrite& w) { return HasOverlappedIoCompleted(&w.overlap); });
  }

  void ArmInputWait() {
    if (waitPending_) {
      if (!HasOverlappedIoCompleted(&waitOverlap_)) return;
      waitPending_ = false;
    }
    ::ResetEvent(inputEvent_);
    waitOverlap_ = OVERLAPPED{};
    waitOverlap_.hEvent = inputEvent_;
    if (::WaitCommEvent(handle_, &waitMask_, &waitOverlap_)) {
      ::SetEvent(inputEvent_);
    } else if (::GetLastError() == ERROR_IO_PENDING) {
      waitPending_ = true;
    }
  }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  HANDLE readEvent_ = nullptr;
  HANDLE inputEvent_ = nullptr;
  OVERLAPPED waitOverlap_{};
  DWORD waitMask_ = 0;
  bool waitPending_ = false;
  std::list<PendingWrite> writes_;  // a list keeps each overlap record where the driver expects it
};

}  // namespace

std::unique_ptr<SerialTransport> MakeSystemTransport(const PortMap&) { return std::make_unique<Win32Serial>(); }

std::unique_ptr<SerialTransport> MakeSystemTransport() { return std::make_unique<Win32Serial>(); }

}  // namespace zemat
