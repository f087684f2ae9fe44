#include "link/reply_line.h"

namespace zemat {

namespace {
constexpr uint8_t kCr = 13;
}

ReplyEnd ReadReplyLine(TSerial& port, MessagePump& pump, const Countdown& limit, std::string& reply) {
  for (;;) {
    const int queued = port.InQueue();
    for (int i = 0; i < queued; ++i) {
      uint8_t byte = 0;
      if (port.ReadBytes(&byte, 1) != 1) break;
      if (byte == kCr) return ReplyEnd::Line;
      reply += static_cast<char>(byte);
    }
    // Callers clear Error before they send: from there on it means the device has gone.
    if (port.Active() && port.Error()) return ReplyEnd::PortVanished;
    pump.ProcessMessages(port.InputWaitHandle());
    if (limit.Expired()) return ReplyEnd::TimedOut;
  }
}

}  // namespace zemat
