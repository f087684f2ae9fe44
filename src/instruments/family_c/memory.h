#pragma once
// The family C memory as an export received it: gathered from the export's replies (and the
// model code from its info), so that a readout decodes the same way right after the read and
// later from the archive.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "config/settings.h"
#include "instruments/reference_tables.h"
#include "table/measurement_table.h"
#include "table/readout.h"

namespace zemat::family_c {

// The step names of a readout's replies.
inline constexpr const char* kInfoStep = "info";
inline constexpr const char* kTransferStep = "transfer";

struct Memory {
  InstrumentState instrument;          // serial number, fuel count, customers, counters, model code
  int languageIndex = 0;               // "R1400": column of the built-in fuel names
  bool extendedCustomers = false;      // "R301": customer name and three more customer columns
  std::map<int, std::string> records;  // "R302": record number -> reply
  std::map<int, std::string> blocks;   // "R305": block number -> reply
};

// The model code comes from the info's "R005" (the export asks again but has always used the
// info's answer); everything else from the transfer step. A command asked twice takes its last
// answer; an answer that did not come in time counts as not received.
Memory GatherMemory(std::span<const RawReply> replies);

struct MemoryRows {
  int rows = 0;  // rows the records count as prepared
  std::vector<UndecodableRecord> undecodable;
};
// The Italian heading row (with the customer block when the instrument has it), then the rows of
// every record received, in record order.
MemoryRows DecodeMemory(const Memory& memory, const Settings& settings, MeasurementTable& table);

// GatherMemory and DecodeMemory over a readout's replies.
void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table);

}  // namespace zemat::family_c
