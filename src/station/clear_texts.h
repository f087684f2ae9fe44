#pragma once
// What the clear confirmation and its end say about the instrument and its archive.
#include <ctime>
#include <optional>
#include <string>

#include "table/readout.h"

namespace zemat {

// "RZ470 47012345: 12 records" (a missing unit or serial number is left out).
std::string Holding(const InstrumentIdentity& instrument);

// "Clear data memory in Instrument?" and, on a line of its own, "<unit> <serial>: n records
// stored", then where they are kept: ", archived 13.12.2026 14:03." (the time of the last complete
// readout of that memory), ", not archived." or, without an archive, ".".
std::string ClearQuestion(const InstrumentIdentity& instrument, bool archiveKept,
                          std::optional<std::time_t> archivedAt);
// Asked before the clear when the memory is not archived yet.
std::string ReadFirstQuestion(const InstrumentIdentity& instrument);
// "<unit> <serial>: n records erased."
std::string ErasedMessage(const InstrumentIdentity& instrument);

}  // namespace zemat
