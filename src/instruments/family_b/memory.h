#pragma once
// The family B memory as a transfer received it: gathered from the transfer's replies, so that a
// readout decodes the same way right after the read and later from the archive.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "config/settings.h"
#include "instruments/reference_tables.h"
#include "table/measurement_table.h"
#include "table/readout.h"

namespace zemat::family_b {

// The step name of the transfer's replies in a readout (the info and the check come before it).
inline constexpr const char* kTransferStep = "transfer";

struct Memory {
  InstrumentState instrument;           // serial number, fuel table, customers, inspectors, counters
  bool plus = false;                    // the transfer's "W3071" was answered "OK"
  std::map<int, std::string> records;   // "R302": record number -> reply
  std::map<int, std::string> followUps; // "R305": block number -> reply
};

// Only the replies of the transfer step count. A command asked twice takes its last answer; an
// answer that did not come in time counts as not received.
Memory GatherMemory(std::span<const RawReply> replies);

struct MemoryRows {
  int rows = 0;  // rows added (the "Prepare records" count)
  std::vector<UndecodableRecord> undecodable;
};
// The Italian heading row, then the rows of every record received, in record order.
MemoryRows DecodeMemory(const Memory& memory, const Settings& settings, MeasurementTable& table);

// GatherMemory and DecodeMemory over a readout's replies.
void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table);

}  // namespace zemat::family_b
