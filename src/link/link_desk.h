#pragma once
// The roles of the front end that the port objects use: a box for a port that cannot be set up,
// and the wait for the next byte or tick.
#include <concepts>

#include "base/message_pump.h"
#include "base/user_messages.h"

namespace zemat {

struct LinkDesk {
  UserMessages& messages;
  MessagePump& pump;

  LinkDesk(UserMessages& m, MessagePump& p) : messages(m), pump(p) {}
  // A front end (or fake) that plays both roles.
  template <class BothRoles>
    requires std::derived_from<BothRoles, UserMessages> && std::derived_from<BothRoles, MessagePump>
  LinkDesk(BothRoles& desk) : messages(desk), pump(desk) {}  // NOLINT: implicit on purpose
};

}  // namespace zemat
