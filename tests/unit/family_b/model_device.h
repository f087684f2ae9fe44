#pragma once
// Test helpers for the family B tests: a simulated instrument behind the scripted device (so that
// sequence tests also exercise the model), and a transport whose line setup can be refused.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/serial_transport.h"
#include "sim/instrument_model.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"

namespace zemat::testing {

// Answers each line the program sends with the model. A line sent at a speed other than the
// instrument's is lost (the instrument cannot read it), and a reopened port first tells the model
// that the port was closed. With `pace`, bytes take their real time on the line: ten bits a byte.
class ModelOnDevice {
 public:
  ModelOnDevice(ScriptedDevice& device, VirtualClock& clock, sim::InstrumentModel& model)
      : device_(device), clock_(clock), model_(model) {
    device_.onLine = [this](const std::string& line) { return Answer(line); };
  }

  bool pace = false;
  // Says for each command line whether its reply is lost.
  std::function<bool(const std::string& line)> loseReply;
  // Says for each command line how many milliseconds its reply comes late.
  std::function<int64_t(const std::string& line)> lateBy;
  int64_t lineTimeUs = 0;          // time the bytes of all commands and replies need on the line
  int replies = 0;
  int lostLines = 0;

 private:
  std::vector<ScriptedReply> Answer(const std::string& line) {
    if (device_.opens != opensSeen_) {
      opensSeen_ = device_.opens;
      model_.PortClosed();
    }
    const int portSpeed = device_.appliedLines.empty() ? 0 : static_cast<int>(device_.appliedLines.back().baudRate);
    const int speed = model_.LineSpeed();
    if (portSpeed != speed) {
      ++lostLines;
      return {};
    }
    const auto reply = model_.Answer(line);
    const double byteUs = 10e6 / speed;
    const int64_t nowUs = clock_.NowMs() * 1000;
    const int64_t commandDoneUs = nowUs + static_cast<int64_t>((line.size() + 1) * byteUs);
    lineTimeUs += static_cast<int64_t>((line.size() + 1) * byteUs);
    if (!reply || (loseReply && loseReply(line))) return {};
    ++replies;
    const std::string bytes = *reply + "\r";
    lineTimeUs += static_cast<int64_t>(bytes.size() * byteUs);
    const int64_t lateMs = lateBy ? lateBy(line) : 0;
    if (!pace) return {{bytes, lateMs}};
    // The instrument sends one reply after the other.
    const int64_t startUs = std::max(commandDoneUs + lateMs * 1000, transmitterFreeUs_);
    std::vector<ScriptedReply> out;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const int64_t arrivalUs = startUs + static_cast<int64_t>((i + 1) * byteUs);
      const int64_t delayMs = (arrivalUs + 999) / 1000 - clock_.NowMs();
      if (out.empty() || out.back().delayMs != delayMs) out.push_back({"", delayMs});
      out.back().bytes += bytes[i];
    }
    transmitterFreeUs_ = startUs + static_cast<int64_t>(bytes.size() * byteUs);
    return out;
  }

  ScriptedDevice& device_;
  VirtualClock& clock_;
  sim::InstrumentModel& model_;
  int opensSeen_ = 0;
  int64_t transmitterFreeUs_ = 0;
};

// A scripted device's transport whose line setup the driver refuses when `refuse` says so.
class RefusingSetupTransport final : public SerialTransport {
 public:
  RefusingSetupTransport(std::unique_ptr<SerialTransport> inner, std::function<bool(const Dcb&)> refuse)
      : inner_(std::move(inner)), refuse_(std::move(refuse)) {}
  bool Known(int p) override { return inner_->Known(p); }
  bool Probe(int p) override { return inner_->Probe(p); }
  bool Open(int p, int in, int out) override { return inner_->Open(p, in, out); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  bool ApplyLine(const Dcb& b) override { return !refuse_(b) && inner_->ApplyLine(b); }
  bool ApplyModemLines(const Dcb& b) override { return inner_->ApplyModemLines(b); }
  void Write(const uint8_t* d, int n) override { inner_->Write(d, n); }
  int Read(uint8_t* d, int n) override { return inner_->Read(d, n); }
  int InQueue() override { return inner_->InQueue(); }
  int OutQueue() override { return inner_->OutQueue(); }
  void Close() override { inner_->Close(); }
  WaitHandle InputWaitHandle() const override { return inner_->InputWaitHandle(); }

 private:
  std::unique_ptr<SerialTransport> inner_;
  std::function<bool(const Dcb&)> refuse_;
};

}  // namespace zemat::testing
