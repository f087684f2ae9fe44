/*
 * An in-process instrument on virtual time: each queued reply byte carries the virtual time it
 * arrives, and Read and Available release only bytes whose time the VirtualClock has reached.
 * Bytes written through a ScriptedTransport go to Received, which splits them at CR, records each
 * line and queues the onLine handler's replies through Deliver. Each transport keeps its own open
 * flag but shares the device's isOpen, so only one transport at a time can hold the port.
 */
#include "scripted_device.h"

namespace zemat::testing {

void ScriptedDevice::Deliver(std::string bytes, int64_t atMs) {
  // Keep arrival order: a later chunk never overtakes an earlier one.
  if (!input_.empty() && input_.back().atMs > atMs) atMs = input_.back().atMs;
  for (char c : bytes) input_.push_back({atMs, c});
}

int64_t ScriptedDevice::NextArrivalMs() const {
  // Arrival times never decrease along the queue, so the first future byte is the earliest.
  for (const auto& p : input_)
    if (p.atMs > clock_.NowMs()) return p.atMs;
  return -1;
}

int ScriptedDevice::Available() const {
  int n = 0;
  for (const auto& p : input_) {
    // Counts from the front up to the first byte still in the future.
    if (p.atMs > clock_.NowMs()) break;
    ++n;
  }
  return n;
}

void ScriptedDevice::Received(const uint8_t* data, int count) {
  for (int i = 0; i < count; ++i) {
    const char c = static_cast<char>(data[i]);
    written += c;
    // Only CR ends a line; an LF stays inside the line text.
    if (c != '\r') {
      partialLine_ += c;
      continue;
    }
    std::string line = std::move(partialLine_);
    partialLine_.clear();
    lines.push_back(line);
    if (!onLine) continue;
    // Reply delays count from the virtual time the CR was written.
    for (auto& reply : onLine(line)) Deliver(std::move(reply.bytes), clock_.NowMs() + reply.delayMs);
  }
}

int ScriptedDevice::Read(uint8_t* data, int count) {
  int n = 0;
  while (n < count && !input_.empty() && input_.front().atMs <= clock_.NowMs()) {
    data[n++] = static_cast<uint8_t>(input_.front().byte);
    input_.pop_front();
  }
  return n;
}

class ScriptedTransport final : public SerialTransport {
 public:
  explicit ScriptedTransport(ScriptedDevice& device) : device_(device) {}
  bool Known(int port) override { return device_.portExists(port); }
  bool Probe(int port) override { return device_.portExists(port) && !device_.isOpen; }
  bool Open(int port, int, int) override {
    // Fails while another transport of the same device holds it open.
    if (!device_.portExists(port) || device_.isOpen) return false;
    device_.isOpen = open_ = true;
    device_.lastOpenedPort = port;
    ++device_.opens;
    return true;
  }
  bool IsOpen() const override { return open_; }
  bool ApplyLine(const Dcb& block) override {
    if (!open_) return false;
    device_.appliedLines.push_back(block);
    return true;
  }
  bool ApplyModemLines(const Dcb& block) override {
    // Recorded even on a closed transport, which then reports failure.
    device_.modemSwitches.push_back(block);
    return open_ && device_.modemLinesWork;
  }
  void Write(const uint8_t* data, int count) override {
    // Writes while closed or vanished are dropped and produce no lines.
    if (open_ && !device_.vanished_) device_.Received(data, count);
  }
  int Read(uint8_t* data, int count) override {
    if (device_.vanished_) return -1;
    return open_ ? device_.Read(data, count) : 0;
  }
  int InQueue() override {
    if (device_.vanished_) return -1;
    return open_ ? device_.Available() : 0;
  }
  int OutQueue() override { return device_.vanished_ ? -1 : 0; }
  void Close() override {
    // A transport that never opened leaves the device's isOpen alone.
    if (open_) device_.isOpen = false;
    open_ = false;
  }
  WaitHandle InputWaitHandle() const override { return open_ ? 1 : kNoWaitHandle; }

 private:
  ScriptedDevice& device_;
  bool open_ = false;
};

std::unique_ptr<SerialTransport> ScriptedDevice::MakeTransport() { return std::make_unique<ScriptedTransport>(*this); }

}  // namespace zemat::testing
