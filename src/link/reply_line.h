#pragma once
// Reading one reply line: the instruments of every family end each reply with a CR.
#include <string>

#include "base/message_pump.h"
#include "base/ticks.h"
#include "link/serial.h"

namespace zemat {

enum class ReplyEnd {
  Line,          // the CR came; bytes after it stay queued for the next reader
  TimedOut,      // `limit` expired first
  PortVanished,  // the device went away (a pulled USB cable): no reply can come
};

// Appends the bytes before the CR to `reply`. While nothing is queued it waits in the pump, which
// delivers the ticks that count `limit` down; it never spins.
ReplyEnd ReadReplyLine(TSerial& port, MessagePump& pump, const Countdown& limit, std::string& reply);

}  // namespace zemat
