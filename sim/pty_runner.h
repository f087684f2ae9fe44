#pragma once
// Runs a simulated instrument on a pseudo-terminal: the program opens the slave side like any
// serial port. The runner frames the received bytes into lines at CR, asks the model for each
// reply, and writes the reply and its CR paced at the model's line speed (10 bits per byte, both
// directions), so that timing on the pseudo-terminal is that of the real line. It notices when
// the program closes the port (the model hears PortClosed) and serves the next open.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/faults.h"
#include "sim/instrument_model.h"
#include "sim/usb_fixture.h"

namespace zemat::sim {

struct PtyRunnerOptions {
  std::string devDir;              // publish <devDir>/<ttyName> -> the slave; empty: no link
  std::string ttyName = "ttyUSB0";
  std::string sysfsDir;            // publish a USB cable tree there; empty: none
  UsbIdentity usb;                 // the cable published under sysfsDir
  bool pace = true;                // false: replies go out at once
  std::vector<Fault> faults;
};

class PtyRunner {
 public:
  using Clock = std::chrono::steady_clock;

  // The model must outlive the runner; the runner calls it on its own thread only, under a lock
  // that WithModel shares.
  PtyRunner(InstrumentModel& model, PtyRunnerOptions options);
  ~PtyRunner();
  PtyRunner(const PtyRunner&) = delete;
  PtyRunner& operator=(const PtyRunner&) = delete;

  // Opens the pseudo-terminal in raw mode and publishes it; false with a reason on failure.
  bool Open(std::string* error);
  // Serves on a thread of its own until Stop (for tests and the program alike).
  void Start();
  // Stops serving, closes the pseudo-terminal and withdraws the links. Safe from any thread.
  void Stop();

  void AddFault(const Fault& fault);
  // Runs `f` with the model while the runner is not using it.
  template <typename F>
  auto WithModel(F&& f) {
    std::lock_guard lock(modelMutex_);
    return f(model_);
  }

  const std::string& SlavePath() const { return slavePath_; }
  // The published link, or the slave path when there is none.
  std::string DevicePath() const;
  // The COM number of the published link under the default port map; 0 without a link.
  int ComNumber() const;

  // What happened so far (thread-safe copies).
  std::vector<std::string> ReceivedLines() const;
  int PortCloses() const { return portCloses_; }
  // Bytes that went over the simulated line in both directions.
  int64_t LineBytes() const { return lineBytes_; }

 private:
  struct Outgoing {
    Clock::time_point due;
    char byte;
  };
  struct ArmedFault {
    Fault fault;
    int seen = 0;
  };

  void Serve();
  void ReadInput(Clock::time_point now);
  void HandleLine(const std::string& line, Clock::time_point receivedAt);
  void Schedule(const std::string& bytes, Clock::time_point from);
  void WriteDue(Clock::time_point now);
  void PortGone();
  void Vanish();
  Clock::duration ByteTime();

  InstrumentModel& model_;
  PtyRunnerOptions options_;
  PortPublication publication_;
  std::string slavePath_;
  int master_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> portCloses_{0};
  std::atomic<int64_t> lineBytes_{0};

  mutable std::mutex stateMutex_;  // faults and received lines
  std::vector<ArmedFault> faults_;
  std::vector<std::string> received_;
  std::mutex modelMutex_;

  // Owned by the serving thread.
  std::string partial_;
  std::deque<Outgoing> outgoing_;
  Clock::time_point inboundFree_{};
  Clock::time_point outboundFree_{};
  bool slaveClosed_ = false;
  bool vanished_ = false;
  uint32_t garbageSeed_ = 12345;
};

}  // namespace zemat::sim
