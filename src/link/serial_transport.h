#pragma once
// The operating-system seam of TSerial: what a serial port must do, independent of the platform.
// serial_posix.cpp implements it on termios, serial_win32.cpp on the Win32 comm API, and tests
// with a scripted in-process device.
#include <cstdint>
#include <memory>

#include "base/wait_handle.h"

namespace zemat {

class PortMap;

// The Windows device control block fields TSerial fills (the flags word keeps the DCB bit layout).
struct Dcb {
  uint32_t baudRate = 0;
  uint32_t flags = 0;
  uint16_t xonLim = 0;
  uint16_t xoffLim = 0;
  uint8_t byteSize = 0;
  uint8_t parity = 0;
  uint8_t stopBits = 0;
  char xonChar = 0;
  char xoffChar = 0;
  char errorChar = 0;
  char eofChar = 0;
  char evtChar = 0;
};

// DCB flag bits and fields used by the program.
namespace dcb {
inline constexpr uint32_t kBinary = 0x0001;
inline constexpr uint32_t kParityCheck = 0x0002;
inline constexpr uint32_t kOutxCtsFlow = 0x0004;
inline constexpr uint32_t kOutxDsrFlow = 0x0008;
inline constexpr uint32_t kDtrControlEnable = 0x0010;     // DTR on
inline constexpr uint32_t kDtrControlHandshake = 0x0020;  // field value 2 in bits 4-5
inline constexpr uint32_t kDsrSensitivity = 0x0040;
inline constexpr uint32_t kOutX = 0x0100;
inline constexpr uint32_t kInX = 0x0200;
inline constexpr uint32_t kErrorChar = 0x0400;
inline constexpr uint32_t kRtsControlEnable = 0x1000;     // RTS on
inline constexpr uint32_t kRtsControlHandshake = 0x2000;  // field value 2 in bits 12-13
}  // namespace dcb

// The flags word of a line setup, rebuilt from the settings alone (any earlier RTS/DTR state is
// dropped). Defaults give 0x1; flow 1 gives 0x301, 2 gives 0x2005, 3 gives 0x69; odd parity 0x3.
uint32_t DcbFlags(uint16_t parity, uint8_t flowControl, bool errorCharOff);

// Why an Open failed, as far as the platform tells.
enum class OpenFailure { None, Missing, NoPermission, Busy, NotASerialPort, Other };

class SerialTransport {
 public:
  virtual ~SerialTransport() = default;
  // Windows: the default configuration of COM<n> answers. POSIX: the device exists.
  virtual bool Known(int portNumber) = 0;
  // Opens COM<n> exclusively and at once closes it again.
  virtual bool Probe(int portNumber) = 0;
  // Opens COM<n> exclusively, raw and non-blocking, with the requested driver queue sizes.
  virtual bool Open(int portNumber, int inQueue, int outQueue) = 0;
  virtual bool IsOpen() const = 0;
  // Why the last Open failed; Other where the platform does not tell.
  virtual OpenFailure LastOpenFailure() const { return OpenFailure::Other; }
  // Applies speed, character format and flow control. RTS/DTR are set from the flags on a best
  // effort basis (a pseudo-terminal has no modem lines, and that must not fail the setup).
  virtual bool ApplyLine(const Dcb& block) = 0;
  // Switches the modem lines to the state the flags word gives; false when the driver refuses.
  virtual bool ApplyModemLines(const Dcb& block) = 0;
  // Starts writing; returns at once.
  virtual void Write(const uint8_t* data, int count) = 0;
  // Reads up to count bytes already queued. Returns -1 when the device has gone (cable pulled).
  virtual int Read(uint8_t* data, int count) = 0;
  // Bytes waiting in the input / output queue; -1 when the device has gone.
  virtual int InQueue() = 0;
  virtual int OutQueue() = 0;
  virtual void Close() = 0;
  virtual WaitHandle InputWaitHandle() const = 0;
};

// The platform's serial ports. On Linux, COM numbers map to device paths through `ports`, which
// the transport keeps a reference to (pins added later count) and which must outlive it.
std::unique_ptr<SerialTransport> MakeSystemTransport(const PortMap& ports);
// The system transport with the default port map of this process (settings overrides included).
std::unique_ptr<SerialTransport> MakeSystemTransport();

}  // namespace zemat
