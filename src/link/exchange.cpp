#include "link/exchange.h"

#include "link/line_log.h"
#include "link/reply_line.h"

namespace zemat {

namespace {
constexpr uint8_t kCR = 13;
constexpr int kDrainTicks = 2;   // 100-200 ms
}  // namespace

CommandExchange::CommandExchange(LinkDesk desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport)
    : desk_(desk), ticks_(ticks), clock_(clock), port_(std::move(transport), clock) {
  tickId_ = ticks_.Add([this] { ExchangeTicks.Tick(); });
}

CommandExchange::~CommandExchange() { ticks_.Remove(tickId_); }

void CommandExchange::OpenExchangePort() {
  port_.Close();
  Failure = LinkFailure::None;
  if (ExchangePort >= 1 && ExchangePort <= 99) {
    port_.PortNumber = ExchangePort;
    port_.BaudRate = ExchangeBaud;
    port_.ErrorCharOff = true;
    port_.Open();
    if (port_.Error()) Failure = FailureOfOpen(port_.LastOpenFailure());
    // The line setup runs whatever the open gave: after a failed open it fails too and Error stays.
    if (port_.PortKnown()) port_.SetupLine();
  }
  port_.SetDtr(true);
}

void CommandExchange::ApplyExchangeSpeed() {
  port_.BaudRate = ExchangeBaud;
  port_.SetupLine();
  if (port_.Error())
    desk_.messages.ShowError(WithHint("Error : Init RS232 on COM" + std::to_string(ExchangePort), Failure));
  port_.SetDtr(true);
}

void CommandExchange::WaitSendDone() {
  ExchangeTicks.Set(kReplyTicks);
  while (port_.OutQueue() > 0) {
    // Leftover input would make the wait return at once on every pass; then wait for the tick.
    desk_.pump.ProcessMessages(port_.HasInput() ? kNoWaitHandle : port_.InputWaitHandle());
    if (ExchangeTicks.Expired()) break;
  }
}

void CommandExchange::SendRaw(const std::string& text) {
  WaitSendDone();
  if (log_ && log_->Enabled()) log_->Add("<" + text);
  for (char c : text) port_.WriteByte(static_cast<uint8_t>(c));
}

void CommandExchange::Exchange(const std::string& command) {
  ExchangeTimedOut = false;
  LastCommand = command;
  ExchangeTicks.Set(kReplyTicks);
  // A refused modem-line switch (every pseudo-terminal refuses) leaves Error set; from here on
  // Error can only mean that the device went away during this exchange.
  port_.ClearError();
  SendRaw(command + static_cast<char>(kCR));
  ExchangeReply.clear();
  switch (ReadReplyLine(port_, desk_.pump, ExchangeTicks, ExchangeReply)) {
    case ReplyEnd::Line:
      if (log_ && log_->Enabled()) log_->Add(">" + ExchangeReply);
      break;
    case ReplyEnd::PortVanished:
      // A pulled cable never answers again: fail now instead of waiting out the 2 s.
      ExchangeTicks.Set(0);
      ExchangeTimedOut = true;
      if (Failure == LinkFailure::None) Failure = LinkFailure::PortVanished;
      break;
    case ReplyEnd::TimedOut:
      ExchangeTimedOut = true;
      if (Failure == LinkFailure::None) Failure = LinkFailure::NoReply;
      break;
  }
}

void CommandExchange::DrainInput() {
  ExchangeTicks.Set(kDrainTicks);
  do {
    if (port_.HasInput()) port_.ReadByte();
    desk_.pump.ProcessMessages(port_.InputWaitHandle());
  } while (!ExchangeTicks.Expired());
}

}  // namespace zemat
