#pragma once
// Virtual time for tests: nothing sleeps, a 5 s time-out costs no 5 s of wall time.
#include <chrono>
#include <cstdint>
#include <vector>

#include "base/ticks.h"

namespace zemat::testing {

class VirtualClock final : public Clock {
 public:
  int64_t NowMs() const { return nowMs_; }
  void AdvanceTo(int64_t ms) {
    if (ms > nowMs_) nowMs_ = ms;
  }
  // A blocking pause: time passes, no tick is delivered during it.
  void Pause(std::chrono::milliseconds duration) override {
    pauses.push_back(duration.count());
    nowMs_ += duration.count();
  }
  std::vector<int64_t> pauses;  // every pause asked for, in ms

 private:
  int64_t nowMs_ = 0;
};

}  // namespace zemat::testing
