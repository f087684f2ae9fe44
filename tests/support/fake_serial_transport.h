#pragma once
// An in-process serial port: records the control blocks applied to it and what was written,
// and hands out the bytes a test queues. Shared state lets the test look after TSerial owns it.
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "link/serial_transport.h"

namespace zemat::test {

struct FakeSerialState {
  std::set<int> existingPorts{1};  // ports that Known/Probe/Open find
  bool open = false;
  int openPort = 0;
  bool lineAccepted = true;         // ApplyLine result
  bool modemLinesAccepted = true;   // ApplyModemLines result
  bool gone = false;                // reads and queue queries report a vanished device
  std::vector<Dcb> appliedLines;    // every ApplyLine
  std::vector<Dcb> appliedModemLines;
  std::vector<uint8_t> written;
  std::deque<uint8_t> input;
};

class FakeSerialTransport final : public SerialTransport {
 public:
  explicit FakeSerialTransport(std::shared_ptr<FakeSerialState> state) : s_(std::move(state)) {}

  bool Known(int n) override { return s_->existingPorts.count(n) != 0; }
  bool Probe(int n) override { return Known(n) && !(s_->open && s_->openPort == n); }
  bool Open(int n, int, int) override {
    if (!Probe(n)) return false;
    s_->open = true;
    s_->openPort = n;
    return true;
  }
  bool IsOpen() const override { return s_->open; }
  bool ApplyLine(const Dcb& block) override {
    s_->appliedLines.push_back(block);
    return s_->lineAccepted;
  }
  bool ApplyModemLines(const Dcb& block) override {
    s_->appliedModemLines.push_back(block);
    return s_->modemLinesAccepted;
  }
  void Write(const uint8_t* data, int count) override { s_->written.insert(s_->written.end(), data, data + count); }
  int Read(uint8_t* data, int count) override {
    if (s_->gone) return -1;
    int n = 0;
    while (n < count && !s_->input.empty()) {
      data[n++] = s_->input.front();
      s_->input.pop_front();
    }
    return n;
  }
  int InQueue() override { return s_->gone ? -1 : static_cast<int>(s_->input.size()); }
  int OutQueue() override { return s_->gone ? -1 : 0; }
  void Close() override { s_->open = false; }
  WaitHandle InputWaitHandle() const override { return kNoWaitHandle; }

 private:
  std::shared_ptr<FakeSerialState> s_;
};

}  // namespace zemat::test
