#include "link/session.h"

namespace zemat {

DirectSession::DirectSession(Desk& desk, TickHub& ticks, Clock& clock, std::unique_ptr<SerialTransport> transport,
                             CableFinder findCable)
    : desk_(desk), ticks_(ticks), port_(std::move(transport), clock), findCable_(std::move(findCable)) {
  tickId_ = ticks_.Add([this] { Tick(); });
}

DirectSession::~DirectSession() { ticks_.Remove(tickId_); }

// The session operations land with the family B readout.
void DirectSession::SessionOpen() { SessionError = true; }
void DirectSession::SessionExchange(const std::string&) { SessionError = true; }
void DirectSession::SessionDrain() {}
void DirectSession::SessionClose() { port_.Close(); }
void DirectSession::Tick() {}

}  // namespace zemat
