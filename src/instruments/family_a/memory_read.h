#pragma once
// Reading bytes of the instrument's memory, which the older generation needs for its serial code.
#include <cstdint>

namespace zemat {
class CommandExchange;
}

namespace zemat::family_a {

// Fills `buffer` with `count` bytes of instrument memory from `start` (16 bytes per "R10500xx").
// A time-out stops the read (ExchangeTimedOut stays set); the bytes not read keep their values.
void ReadMemoryBlock(CommandExchange& exchange, uint8_t start, int count, uint8_t* buffer);

}  // namespace zemat::family_a
