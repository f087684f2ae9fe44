// Placeholder until the termios transport lands: every port is missing.
#include "link/serial_transport.h"

namespace zemat {
namespace {
class NoPorts final : public SerialTransport {
 public:
  bool Known(int) override { return false; }
  bool Probe(int) override { return false; }
  bool Open(int, int, int) override { return false; }
  bool IsOpen() const override { return false; }
  bool ApplyLine(const Dcb&) override { return false; }
  bool ApplyModemLines(const Dcb&) override { return false; }
  void Write(const uint8_t*, int) override {}
  int Read(uint8_t*, int) override { return 0; }
  int InQueue() override { return 0; }
  int OutQueue() override { return 0; }
  void Close() override {}
  WaitHandle InputWaitHandle() const override { return kNoWaitHandle; }
};
}  // namespace

std::unique_ptr<SerialTransport> MakeSystemTransport() { return std::make_unique<NoPorts>(); }
std::unique_ptr<SerialTransport> MakeSystemTransport(const PortMap&) { return std::make_unique<NoPorts>(); }
}  // namespace zemat
