#include "link/exchange.h"

#include "link/desk.h"
#include "link/line_log.h"
#include "link/text_helpers.h"

namespace zemat {

namespace {
constexpr uint8_t kCR = 13;
constexpr int kReplyTicks = 20;  // 2 s
constexpr int kDrainTicks = 2;   // 100-200 ms

// The device went away while the port was open (a pulled USB cable): reads and queue queries
// failed and set Error.
bool PortVanished(TSerial& port) { return port.Active() && port.Error(); }
}  // namespace

CommandExchange::CommandExchange(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport)
    : desk_(desk), ticks_(ticks), clock_(clock), port_(std::move(transport), clock) {
  tickId_ = ticks_.Add([this] { ExchangeTicks.Tick(); });
}

CommandExchange::~CommandExchange() { ticks_.Remove(tickId_); }

void CommandExchange::OpenExchangePort() {
  port_.Close();
  if (ExchangePort >= 1 && ExchangePort <= 99) {
    port_.PortNumber = ExchangePort;
    port_.BaudRate = ExchangeBaud;
    port_.ErrorCharOff = true;
    port_.Open();
    // The line setup runs whatever the open gave: after a failed open it fails too and Error stays.
    if (port_.PortKnown()) port_.SetupLine();
  }
  port_.SetDtr(true);
}

void CommandExchange::ApplyExchangeSpeed() {
  port_.BaudRate = ExchangeBaud;
  port_.SetupLine();
  if (port_.Error()) desk_.ShowError("Error : Init RS232 on COM" + std::to_string(ExchangePort));
  port_.SetDtr(true);
}

void CommandExchange::WaitSendDone() {
  ExchangeTicks.Set(kReplyTicks);
  while (port_.OutQueue() > 0) {
    // Leftover input would make the wait return at once on every pass; then wait for the tick.
    desk_.ProcessMessages(port_.HasInput() ? kNoWaitHandle : port_.InputWaitHandle());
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
  ExchangeTicks.Set(kReplyTicks);
  // A refused modem-line switch (every pseudo-terminal refuses) leaves Error set; from here on
  // Error can only mean that the device went away during this exchange.
  port_.ClearError();
  SendRaw(command + static_cast<char>(kCR));
  ExchangeReply.clear();
  do {
    if (port_.HasInput()) {
      const uint8_t byte = port_.ReadByte();
      if (PortVanished(port_)) break;
      if (byte == kCR) {
        if (log_ && log_->Enabled()) log_->Add(">" + ExchangeReply);
        break;
      }
      ExchangeReply += static_cast<char>(byte);
    }
    // A pulled cable never answers again: fail now instead of waiting out the 2 s.
    if (PortVanished(port_)) break;
    desk_.ProcessMessages(port_.InputWaitHandle());
  } while (!ExchangeTicks.Expired());
  if (PortVanished(port_)) ExchangeTicks.Set(0);
  if (ExchangeTicks.Expired()) ExchangeTimedOut = true;
}

void CommandExchange::DrainInput() {
  ExchangeTicks.Set(kDrainTicks);
  do {
    if (port_.HasInput()) port_.ReadByte();
    desk_.ProcessMessages(port_.InputWaitHandle());
  } while (!ExchangeTicks.Expired());
}

void CommandExchange::ReadMemoryBlock(uint8_t start, int count, uint8_t* buffer) {
  auto steps = [&] {
    // The service code goes out without CR: the instrument takes it as a prefix of the next line.
    SendRaw("HWSWGIG360");
    ExchangeTicks.Set(kReplyTicks);
    if (ExchangeTimedOut) return;
    DrainInput();
    Exchange("R002");
    if (ExchangeTimedOut) return;
    int i = 0;
    while (i < count) {
      Exchange("R10500" + ByteToHex(static_cast<uint8_t>((start + i) % 256)));
      if (ExchangeTimedOut) return;
      for (int j = 0; j < 16 && i < count; ++j) {
        // Missing digits (a short reply) read as 0; "$" makes StrToIntLoose read hexadecimal.
        buffer[i] = static_cast<uint8_t>(StrToIntLoose("$" + Mid(ExchangeReply, 2 * j + 1, 2)) & 0xFF);
        ++i;
      }
    }
  };
  steps();
  // The instrument needs a moment after a memory read before the next command.
  clock_.Pause(std::chrono::milliseconds(5));
}

}  // namespace zemat
