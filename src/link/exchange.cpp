#include "link/exchange.h"

namespace zemat {

CommandExchange::CommandExchange(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport)
    : desk_(desk), ticks_(ticks), clock_(clock), port_(std::move(transport), clock) {
  tickId_ = ticks_.Add([this] { ExchangeTicks.Tick(); });
}

CommandExchange::~CommandExchange() { ticks_.Remove(tickId_); }

// The exchange operations land with the family A readout.
void CommandExchange::OpenExchangePort() {}
void CommandExchange::ApplyExchangeSpeed() {}
void CommandExchange::Exchange(const std::string&) { ExchangeTimedOut = true; }
void CommandExchange::SendRaw(const std::string&) {}
void CommandExchange::DrainInput() {}
void CommandExchange::WaitSendDone() {}
void CommandExchange::ReadMemoryBlock(uint8_t, int, uint8_t*) {}

}  // namespace zemat
