/*
 * Drives one port through a SerialTransport. Open claims the port, and SetupLine builds the
 * control block from the public fields and applies it, which makes the port Active. Modem-line
 * switches, reads and queue queries do nothing until then. Error is reset by Open, SetupLine and
 * each line switch. Any read or queue query that gets a negative count from the transport sets it,
 * which marks a device that has gone.
 */
#include "link/serial.h"

namespace zemat {

// Binary is always set; flowControl 0 adds nothing. Example: parity 0, flow control 2,
// errorCharOff true gives kBinary | kOutxCtsFlow | kRtsControlHandshake.
uint32_t DcbFlags(uint16_t parity, uint8_t flowControl, bool errorCharOff) {
  uint32_t flags = dcb::kBinary;
  if (parity != 0) flags |= dcb::kParityCheck;
  if (flowControl == 2) flags |= dcb::kOutxCtsFlow | dcb::kRtsControlHandshake;
  if (flowControl == 3) flags |= dcb::kOutxDsrFlow | dcb::kDtrControlHandshake | dcb::kDsrSensitivity;
  if (flowControl == 1) flags |= dcb::kOutX | dcb::kInX;
  if (!errorCharOff) flags |= dcb::kErrorChar;
  return flags;
}

TSerial::TSerial() : TSerial(MakeSystemTransport()) {}

TSerial::TSerial(std::unique_ptr<SerialTransport> transport, Clock& clock)
    : transport_(std::move(transport)), clock_(clock) {}

TSerial::~TSerial() { Close(); }

bool TSerial::PortKnown() { return transport_->Known(PortNumber); }

bool TSerial::ProbePort() { return transport_->Probe(PortNumber); }

// An Active port is refused with Error set, so callers Close first. The buffer size is recorded
// even when the open fails.
void TSerial::Open() {
  error_ = false;
  if (active_) {
    error_ = true;
    return;
  }
  if (transport_->IsOpen()) transport_->Close();
  openFailure_ = OpenFailure::None;
  if (!transport_->Open(PortNumber, InBufferSize, OutBufferSize)) {
    error_ = true;
    openFailure_ = transport_->LastOpenFailure();
  }
  bufferSizeInUse_ = InBufferSize;
}

void TSerial::SetupLine() {
  dcb_.baudRate = static_cast<uint32_t>(BaudRate);
  dcb_.byteSize = static_cast<uint8_t>(DataBits);
  dcb_.parity = static_cast<uint8_t>(Parity);
  dcb_.stopBits = static_cast<uint8_t>(StopBits);
  dcb_.xonChar = 17;
  dcb_.xoffChar = 19;
  dcb_.errorChar = '?';
  dcb_.eofChar = 26;
  dcb_.evtChar = 0;
  // With the default 2048, quarter is 512, so xonLim is 512 and xoffLim is 1536. Before any Open,
  // bufferSizeInUse_ is 0 and both limits are 0.
  const int quarter = bufferSizeInUse_ / 4;
  dcb_.xonLim = static_cast<uint16_t>(quarter);
  dcb_.xoffLim = static_cast<uint16_t>(bufferSizeInUse_ - quarter);
  dcb_.flags = DcbFlags(Parity, FlowControl, ErrorCharOff);
  // A port that is not open fails here and sets Error. Success sets Active; only Close clears it.
  const bool ok = transport_->IsOpen() && transport_->ApplyLine(dcb_);
  error_ = !ok;
  if (ok) active_ = true;
}

void TSerial::ApplyModemLines() {
  // The whole block is applied again before the modem lines, and the 60 ms pause follows even when
  // this fails.
  error_ = !(transport_->ApplyLine(dcb_) && transport_->ApplyModemLines(dcb_));
  clock_.Pause(std::chrono::milliseconds(60));
}

void TSerial::SetRts(bool on) {
  if (!active_) return;
  if (on) dcb_.flags |= dcb::kRtsControlEnable;
  else dcb_.flags &= ~dcb::kRtsControlEnable;
  ApplyModemLines();
}

void TSerial::SetDtr(bool on) {
  if (!active_) return;
  if (on) dcb_.flags |= dcb::kDtrControlEnable;
  else dcb_.flags &= ~dcb::kDtrControlEnable;
  ApplyModemLines();
}

void TSerial::WriteBytes(const uint8_t* buffer, int count) {
  if (transport_->IsOpen() && count > 0) transport_->Write(buffer, count);
}

void TSerial::WriteText(const std::string& text) {
  WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

void TSerial::WriteByte(uint8_t byte) { WriteBytes(&byte, 1); }

int TSerial::ReadBytes(uint8_t* buffer, int count) {
  if (!active_ || count <= 0) return 0;
  const int n = transport_->Read(buffer, count);
  if (n < 0) {  // the device has gone (USB cable pulled)
    error_ = true;
    return 0;
  }
  return n;
}

uint8_t TSerial::ReadByte() {
  uint8_t byte = 0;
  return ReadBytes(&byte, 1) == 1 ? byte : 0;
}

int TSerial::InQueue() {
  if (!active_) return 0;
  const int n = transport_->InQueue();
  if (n < 0) {
    error_ = true;
    return 0;
  }
  return n;
}

int TSerial::OutQueue() {
  if (!active_) return 0;
  const int n = transport_->OutQueue();
  if (n < 0) {
    error_ = true;
    return 0;
  }
  return n;
}

void TSerial::Close() {
  if (transport_->IsOpen()) transport_->Close();
  active_ = false;
}

// When the port is closed this is kNoWaitHandle, so a waiting loop sleeps only until the next
// tick.
WaitHandle TSerial::InputWaitHandle() const {
  return transport_->IsOpen() ? transport_->InputWaitHandle() : kNoWaitHandle;
}

}  // namespace zemat
