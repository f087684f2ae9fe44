#pragma once
// The direct instrument session of families B and C: finds the instrument's USB cable (family B
// before family C), opens it at the family's line speed and exchanges command lines (5 s limit).
// The main window's 100 ms timer drives the reply countdown and the idle auto-close.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/serial.h"

namespace zemat {

class Desk;
class LineLog;
struct UsbCableId;

class DirectSession {
 public:
  // `findCable` is FindUsbComPort (tests pass a fixture).
  using CableFinder = std::function<int(const std::string& vendor, const std::string& product,
                                        const std::string& instance)>;
  DirectSession(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport,
                CableFinder findCable = {});
  ~DirectSession();
  DirectSession(const DirectSession&) = delete;
  DirectSession& operator=(const DirectSession&) = delete;

  int32_t SessionPort = 0;
  std::string SessionReply;
  bool SessionError = false;  // sticky until a family operation clears it
  Countdown ReplyTicks;
  Countdown IdleTicks;
  bool AutoClose = true;
  // 0 no cable opened, 2 the family B cable, 3 the family C cable.
  int InstrumentKind = 0;
  static constexpr std::array<int32_t, 4> LineSpeeds = {9600, 9600, 9600, 115200};

  void SessionOpen();
  void SessionExchange(const std::string& command);
  // Discards input until the next tick (up to 100 ms), or for at least one whole tick (100 to
  // 200 ms) where an answer may still be on its way: the instruments answer the lone CR before the
  // counters too, and a drain that ended at once let the next single request take the tail of
  // that answer as its own reply.
  enum class DrainLength { UntilNextTick, WholeTick };
  void SessionDrain(DrainLength length = DrainLength::UntilNextTick);
  void SessionClose();

  TSerial& Port() { return port_; }
  void SetLog(LineLog* log) { log_ = log; }
  // The main window's timer step (reply countdown, idle auto-close).
  void Tick();

 private:
  Desk& desk_;
  TickHub& ticks_;
  TSerial port_;
  CableFinder findCable_;
  LineLog* log_ = nullptr;
  int tickId_ = 0;
  // Exchanges now waiting for their reply line; the idle countdown rests meanwhile.
  int waitingExchanges_ = 0;
};

// Closes the session's port on every way out of an operation (also when a front end throws).
class SessionCloser {
 public:
  explicit SessionCloser(DirectSession& session) : session_(session) {}
  ~SessionCloser() { session_.SessionClose(); }
  SessionCloser(const SessionCloser&) = delete;
  SessionCloser& operator=(const SessionCloser&) = delete;

 private:
  DirectSession& session_;
};

}  // namespace zemat
