#pragma once
// A Clock that never sleeps and remembers every pause asked of it.
#include <chrono>
#include <vector>

#include "base/ticks.h"

namespace zemat::test {

class RecordingClock final : public Clock {
 public:
  void Pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
  std::vector<std::chrono::milliseconds> pauses;
};

}  // namespace zemat::test
