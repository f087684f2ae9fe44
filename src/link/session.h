#pragma once
// The direct instrument session of families B and C: finds an instrument's USB cable (in the
// order its cables were given), opens it at that cable's line speed and exchanges command lines
// (5 s limit). The main window's 100 ms timer drives the reply countdown and the idle auto-close.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/link_desk.h"
#include "link/link_failure.h"
#include "link/serial.h"
#include "link/usb_cable.h"

namespace zemat {

class LineLog;

// A cable the session may open, as its family describes it.
struct SessionCable {
  UsbCableId id;
  int kind;                    // what InstrumentKind becomes once this cable is open
  int32_t lineSpeed;           // bit/s the line is set up with
  bool portInSetupError;       // a refused line setup names the port ("Init Error comport <n>")
  const char* instrumentName;  // in messages: "RZ470", "WL6100/WL9100"
};

// Another family's cable: named when it is plugged in where the session's own cable is missing.
struct ForeignCable {
  UsbCableId id;
  const char* instrumentName;
};

class DirectSession {
 public:
  // `findCable` is FindUsbComPort (tests pass a fixture).
  using CableFinder = std::function<int(const std::string& vendor, const std::string& product,
                                        const std::string& instance)>;
  DirectSession(LinkDesk desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport,
                CableFinder findCable = {});
  ~DirectSession();
  DirectSession(const DirectSession&) = delete;
  DirectSession& operator=(const DirectSession&) = delete;

  int32_t SessionPort = 0;
  std::string SessionReply;
  bool SessionError = false;  // sticky until a family operation clears it (ClearSessionError)
  LinkFailure Failure = LinkFailure::None;  // why SessionError was set first
  Countdown ReplyTicks;
  Countdown IdleTicks;
  bool AutoClose = true;
  // The kind of the cable opened; kNoInstrument while none is.
  static constexpr int kNoInstrument = 0;
  int InstrumentKind = kNoInstrument;

  // The cables SessionOpen looks for, the first found and opened wins; `foreign` are the other
  // families' cables, named in the message when only one of them is plugged in.
  void SetCables(std::vector<SessionCable> cables, std::vector<ForeignCable> foreign = {}) {
    cables_ = std::move(cables);
    foreign_ = std::move(foreign);
  }
  // Clears SessionError and its cause: a family operation starts afresh.
  void ClearSessionError() {
    SessionError = false;
    Failure = LinkFailure::None;
  }
  // The line speed of the cable of `kind`; 9600 for a kind that has no cable.
  int32_t LineSpeedOf(int kind) const;

  void SessionOpen();
  void SessionExchange(const std::string& command);
  // The next reply line, without sending anything: the answer to a command already sent, when a
  // line that came first turned out not to be its answer. Same limit and error rules as
  // SessionExchange; nothing is read while SessionError is set or the port is closed.
  void SessionReceive();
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
  // Reads one reply line into SessionReply within the reply limit; sets SessionError otherwise.
  void AwaitReply();

  LinkDesk desk_;
  TickHub& ticks_;
  std::vector<SessionCable> cables_;
  std::vector<ForeignCable> foreign_;

  void Fail(LinkFailure failure) {
    if (!SessionError) Failure = failure;
    SessionError = true;
  }
  // The message when none of the session's cables could be opened.
  std::string NotFoundMessage(LinkFailure failure) const;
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
