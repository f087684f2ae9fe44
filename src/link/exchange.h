#pragma once
// The command exchange of family A. One ASCII command plus CR out, one reply line
// ended by CR back, within 20 ticks (2 s). It owns its TSerial, its 100 ms countdown and a log.
#include <cstdint>
#include <memory>
#include <string>

#include "link/link_desk.h"
#include "link/link_failure.h"
#include "link/serial.h"

namespace zemat {

class LineLog;

class CommandExchange {
 public:
  CommandExchange(LinkDesk desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport);
  ~CommandExchange();
  CommandExchange(const CommandExchange&) = delete;
  CommandExchange& operator=(const CommandExchange&) = delete;

  static constexpr int kReplyTicks = 20;  // 2 s for a reply line

  int32_t ExchangePort = 0;     // COM number for family A, 1..99
  int32_t ExchangeBaud = 9600;
  std::string ExchangeReply;    // reply of the last Exchange, without its CR
  bool ExchangeTimedOut = false;
  // Why the line failed since the port was opened (the first cause counts), and the command of
  // the last Exchange.
  LinkFailure Failure = LinkFailure::None;
  std::string LastCommand;
  Countdown ExchangeTicks;      // counted down by the window's 100 ms timer

  // Closes an open port, then opens and sets up COM<ExchangePort> when it is 1..99; raises DTR.
  void OpenExchangePort();
  // Applies the line settings again; shows "Error : Init RS232 on COM<n>" on failure; raises DTR.
  void ApplyExchangeSpeed();
  // Sends command + CR and collects one reply line (2 s limit).
  void Exchange(const std::string& command);
  // Waits up to 2 s for the output queue to drain, logs and writes the text byte by byte.
  void SendRaw(const std::string& text);
  // Discards input for 100-200 ms.
  void DrainInput();
  // Returns when the output queue is empty or 2 s have passed.
  void WaitSendDone();
  // The pause an instrument needs after some commands before it takes the next one.
  void Pause(std::chrono::milliseconds duration) { clock_.Pause(duration); }
  void Close() { port_.Close(); }

  TSerial& Port() { return port_; }
  // Where the "<"/">" lines go while it is enabled (none by default).
  void SetLog(LineLog* log) { log_ = log; }

 private:
  LinkDesk desk_;
  TickHub& ticks_;
  Clock& clock_;
  TSerial port_;
  LineLog* log_ = nullptr;
  int tickId_ = 0;
};

}  // namespace zemat
