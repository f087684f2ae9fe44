#include "base/ticks.h"

#include <algorithm>
#include <thread>

namespace zemat {

int TickHub::Add(Handler handler) {
  handlers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void TickHub::Remove(int id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void TickHub::Tick() {
  // A handler may close a port but never adds or removes handlers, so a copy is not needed.
  for (auto& entry : handlers_) entry.handler();
}

namespace {
class RealClock final : public Clock {
 public:
  void Pause(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};
}  // namespace

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

}  // namespace zemat
