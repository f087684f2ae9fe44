#pragma once
// What the clear confirmation and its end say about the instrument.
#include <string>

#include "table/readout.h"

namespace zemat {

// "Clear data memory in Instrument?" and, on a line of its own, "<unit> <serial>: n records stored."
std::string ClearQuestion(const InstrumentIdentity& instrument);
// "<unit> <serial>: n records erased."
std::string ErasedMessage(const InstrumentIdentity& instrument);

}  // namespace zemat
