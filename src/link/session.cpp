#include "link/session.h"

namespace zemat {

DirectSession::DirectSession(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport)
    : desk_(desk), ticks_(ticks), port_(std::move(transport), clock) {}

DirectSession::~DirectSession() = default;

}  // namespace zemat
