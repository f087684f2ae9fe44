#pragma once
// TSerial: one COM port with its line settings. Nothing here waits for data; the waiting
// loops with their time limits belong to the command exchange and the direct session.
#include <cstdint>
#include <memory>
#include <string>

#include "link/serial_transport.h"
#include "base/ticks.h"

namespace zemat {

class TSerial {
 public:
  // Uses the operating system's serial ports (see MakeSystemTransport).
  TSerial();
  // Uses the given transport (tests pass a scripted device) and clock for the line-switch pause.
  explicit TSerial(std::unique_ptr<SerialTransport> transport, Clock& clock = SystemClock());
  ~TSerial();
  TSerial(const TSerial&) = delete;
  TSerial& operator=(const TSerial&) = delete;

  // Line settings, set before Open/SetupLine. Values in the Windows numbering.
  int32_t PortNumber = 1;
  int32_t BaudRate = 9600;
  uint16_t DataBits = 8;
  uint16_t Parity = 0;       // 0 none, 1 odd, 2 even, 3 mark, 4 space
  uint16_t StopBits = 0;     // 0 one, 1 one and a half, 2 two
  uint8_t FlowControl = 0;   // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 DTR/DSR
  int32_t InBufferSize = 2048;
  int32_t OutBufferSize = 2048;
  bool ErrorCharOff = true;  // false: bytes with a parity error are replaced by '?'

  // The port is open and its line settings were applied.
  bool Active() const { return active_; }
  // The last open, line setup or line switch failed.
  bool Error() const { return error_; }
  // Why the last Open failed (None after a successful one).
  OpenFailure LastOpenFailure() const { return openFailure_; }
  void ClearError() { error_ = false; }

  // True when the system knows a port of that number (Windows: its default configuration answers).
  bool PortKnown();
  // Opens and at once closes COM<PortNumber>; does not touch this object's state.
  bool ProbePort();
  // Opens COM<PortNumber> exclusively; sets Error on failure (and when already Active).
  void Open();
  // Builds the device control block from the fields and applies it; Active on success.
  void SetupLine();
  // Switch RTS/DTR (only when Active), then pause 60 ms.
  void SetRts(bool on);
  void SetDtr(bool on);
  // Fire-and-forget writes into the driver's output queue.
  void WriteBytes(const uint8_t* buffer, int count);
  void WriteText(const std::string& text);
  void WriteByte(uint8_t byte);
  // Reads bytes already queued; 0 when not Active. A port that vanished sets Error and gives 0.
  int ReadBytes(uint8_t* buffer, int count);
  uint8_t ReadByte();
  int InQueue();
  int OutQueue();
  bool HasInput() { return InQueue() > 0; }
  void Close();

  // The device control block as last built (tests check its flags word and limits).
  const Dcb& ControlBlock() const { return dcb_; }
  // What a waiting loop can wait on for input; kNoWaitHandle when closed.
  WaitHandle InputWaitHandle() const;

 private:
  void ApplyModemLines();

  std::unique_ptr<SerialTransport> transport_;
  Clock& clock_;
  bool active_ = false;
  bool error_ = false;
  OpenFailure openFailure_ = OpenFailure::None;
  int32_t bufferSizeInUse_ = 0;
  Dcb dcb_{};
};

}  // namespace zemat
