#pragma once
// Waiting: a core loop that waits for the instrument hands control to the front end here.
#include "base/wait_handle.h"

namespace zemat {

class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Lets the front end do its work while a core loop waits. Returns at once when `input` has bytes
  // queued or a 100 ms tick is due; otherwise sleeps until input arrives or the next tick. Ticks
  // that fall due are delivered (through the TickHub) inside this call.
  virtual void ProcessMessages(WaitHandle input) = 0;
};

}  // namespace zemat
