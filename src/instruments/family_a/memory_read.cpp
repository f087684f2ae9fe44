#include "instruments/family_a/memory_read.h"

#include "base/text_helpers.h"
#include "instruments/family_a/service_code.h"
#include "link/exchange.h"

namespace zemat::family_a {

void ReadMemoryBlock(CommandExchange& exchange, uint8_t start, int count, uint8_t* buffer) {
  auto steps = [&] {
    // The service code goes out without CR: the instrument takes it as a prefix of the next line.
    exchange.SendRaw(std::string(kServiceCode));
    exchange.ExchangeTicks.Set(CommandExchange::kReplyTicks);
    if (exchange.ExchangeTimedOut) return;
    exchange.DrainInput();
    exchange.Exchange("R002");
    if (exchange.ExchangeTimedOut) return;
    int i = 0;
    while (i < count) {
      exchange.Exchange("R10500" + ByteToHex(static_cast<uint8_t>((start + i) % 256)));
      if (exchange.ExchangeTimedOut) return;
      for (int j = 0; j < 16 && i < count; ++j) {
        // Missing digits (a short reply) read as 0; "$" makes StrToIntLoose read hexadecimal.
        buffer[i] = static_cast<uint8_t>(StrToIntLoose("$" + Mid(exchange.ExchangeReply, 2 * j + 1, 2)) & 0xFF);
        ++i;
      }
    }
  };
  steps();
  // The instrument needs a moment after a memory read before the next command.
  exchange.Pause(std::chrono::milliseconds(5));
}

}  // namespace zemat::family_a
