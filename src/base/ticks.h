#pragma once
// The program counts time in 100 ms ticks of two timers. Countdowns are plain integers that
// the front end (or a test's virtual clock) advances by calling TickHub::Tick every 100 ms.
#include <chrono>
#include <functional>
#include <vector>

namespace zemat {

// A tick countdown: Tick subtracts one while the value is above 0.
class Countdown {
 public:
  void Set(int ticks) { ticks_ = ticks; }
  int Value() const { return ticks_; }
  bool Expired() const { return ticks_ == 0; }
  void Tick() {
    if (ticks_ > 0) --ticks_;
  }

 private:
  int ticks_ = 0;
};

// The set of 100 ms timer handlers of the program.
class TickHub {
 public:
  using Handler = std::function<void()>;
  // Returns an id for Remove.
  int Add(Handler handler);
  void Remove(int id);
  // One 100 ms tick: every handler once, in the order added.
  void Tick();

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

// Blocking pauses (the 60 ms after a modem-line switch, the 5 ms after a memory read).
// Tests replace it with a virtual clock so that no test sleeps.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

// The real clock: std::this_thread::sleep_for.
Clock& SystemClock();

}  // namespace zemat
