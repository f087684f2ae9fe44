#include "link/session.h"

#include "link/line_log.h"
#include "link/reply_line.h"

namespace zemat {

namespace {

constexpr uint8_t kCr = 13;
constexpr int kOpenIdleTicks = 100;      // an opened port stays 10 s without traffic
constexpr int kExchangeIdleTicks = 10;   // and 1 s after an exchange
constexpr int kReplyTicks = 50;          // 5 s for a reply line

// Counts an exchange as waiting for its reply for the lifetime of the guard.
class WaitingExchange {
 public:
  explicit WaitingExchange(int& count) : count_(count) { ++count_; }
  ~WaitingExchange() { --count_; }
  WaitingExchange(const WaitingExchange&) = delete;
  WaitingExchange& operator=(const WaitingExchange&) = delete;

 private:
  int& count_;
};

}  // namespace

DirectSession::DirectSession(LinkDesk desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport,
                             CableFinder findCable)
    : desk_(desk), ticks_(ticks), port_(std::move(transport), clock), findCable_(std::move(findCable)) {
  if (!findCable_)
    findCable_ = [](const std::string& vendor, const std::string& product, const std::string& instance) {
      return FindUsbComPort(vendor, product, instance);
    };
  tickId_ = ticks_.Add([this] { Tick(); });
}

DirectSession::~DirectSession() { ticks_.Remove(tickId_); }

void DirectSession::SessionOpen() {
  IdleTicks.Set(kOpenIdleTicks);
  if (port_.Active()) return;
  InstrumentKind = 0;

  // Opens the cable's port at its family's speed. A cable that is not registered or whose port
  // cannot be opened leaves SessionPort 0, so the next cable is tried; a rejected line setup is
  // reported and ends the search.
  LinkFailure why = LinkFailure::NoCable;  // the cause of the best attempt
  auto tryCable = [this, &why](const SessionCable& cable) {
    SessionPort = findCable_(cable.id.vendor, cable.id.product, cable.id.instance);
    if (SessionPort <= 0) {
      SessionPort = 0;
      return;
    }
    port_.PortNumber = SessionPort;
    port_.BaudRate = cable.lineSpeed;
    port_.ErrorCharOff = true;
    port_.Open();
    if (port_.Error()) {
      why = FailureOfOpen(port_.LastOpenFailure());
      SessionPort = 0;
      return;
    }
    port_.SetupLine();
    if (port_.Error()) {
      port_.Close();  // release the device so another program (or a retry) can open it
      desk_.messages.ShowError(cable.portInSetupError ? "Init Error comport " + std::to_string(SessionPort) : "Init Error");
      why = LinkFailure::PortMissing;
      Fail(why);
      return;
    }
    InstrumentKind = cable.kind;
  };

  for (const SessionCable& cable : cables_) {
    tryCable(cable);
    if (SessionPort != 0) break;
  }

  if (port_.Active()) {
    port_.SetDtr(true);
    port_.SetRts(true);
  } else {
    desk_.messages.ShowError(NotFoundMessage(why));
    Fail(why);
  }
}

std::string DirectSession::NotFoundMessage(LinkFailure failure) const {
  // Only another family's cable plugged in: say which, the technician took the wrong page or cable.
  if (failure == LinkFailure::NoCable && !cables_.empty()) {
    for (const ForeignCable& other : foreign_) {
      if (findCable_(other.id.vendor, other.id.product, other.id.instance) <= 0) continue;
      const std::string name = other.instrumentName;
      // "an RZ470", "a WL6100": the article follows how the first letter is spoken.
      const bool vowelSound = !name.empty() && std::string("AEFHILMNORSX").find(name[0]) != std::string::npos;
      return std::string("No ") + cables_.front().instrumentName + " found (" + (vowelSound ? "an " : "a ") + name +
             " cable is connected)";
    }
  }
  return WithHint("Instrument not found", failure);
}

void DirectSession::SessionExchange(const std::string& command) {
  IdleTicks.Set(kExchangeIdleTicks);
  SessionReply.clear();
  if (SessionError) return;
  if (!port_.Active()) SessionOpen();
  if (!port_.Active()) {
    Fail(LinkFailure::NoCable);
    return;
  }
  if (log_ != nullptr && log_->Enabled()) log_->Add("< " + command);

  // A failed modem-line switch on a pseudo-terminal leaves Error set; from here on it means
  // that the device has gone.
  port_.ClearError();
  for (char c : command) port_.WriteByte(static_cast<uint8_t>(c));
  port_.WriteByte(kCr);
  AwaitReply();
}

void DirectSession::SessionReceive() {
  IdleTicks.Set(kExchangeIdleTicks);
  SessionReply.clear();
  if (SessionError) return;
  if (!port_.Active()) {
    Fail(LinkFailure::NoCable);
    return;
  }
  AwaitReply();
}

void DirectSession::AwaitReply() {
  ReplyTicks.Set(kReplyTicks);
  ReplyEnd end = ReplyEnd::TimedOut;
  {
    WaitingExchange waiting(waitingExchanges_);
    end = ReadReplyLine(port_, desk_.pump, ReplyTicks, SessionReply);
  }
  // The cable was pulled: no reply can come, and the port is of no further use.
  if (end == ReplyEnd::PortVanished) port_.Close();
  if (end != ReplyEnd::Line) Fail(end == ReplyEnd::PortVanished ? LinkFailure::PortVanished : LinkFailure::NoReply);
  if (log_ != nullptr && log_->Enabled()) log_->Add("> " + SessionReply);
}

void DirectSession::SessionDrain(DrainLength length) {
  SessionOpen();
  ReplyTicks.Set(length == DrainLength::WholeTick ? 2 : 1);
  do {
    while (port_.HasInput()) port_.ReadByte();
    desk_.pump.ProcessMessages(port_.InputWaitHandle());
  } while (!ReplyTicks.Expired());
}

void DirectSession::SessionClose() { port_.Close(); }

int32_t DirectSession::LineSpeedOf(int kind) const {
  for (const SessionCable& cable : cables_)
    if (cable.kind == kind) return cable.lineSpeed;
  return 9600;
}

void DirectSession::Tick() {
  ReplyTicks.Tick();
  if (!port_.Active()) IdleTicks.Set(0);
  // The idle countdown only runs while no exchange waits for its reply: a slow reply (1 to 5 s)
  // must not lose its port under it.
  if (AutoClose && IdleTicks.Value() > 0 && waitingExchanges_ == 0) {
    IdleTicks.Tick();
    if (IdleTicks.Expired()) port_.Close();
  }
}

}  // namespace zemat
