#include "link/exchange.h"

namespace zemat {

CommandExchange::CommandExchange(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport)
    : desk_(desk), ticks_(ticks), port_(std::move(transport), clock) {}

CommandExchange::~CommandExchange() = default;

}  // namespace zemat
