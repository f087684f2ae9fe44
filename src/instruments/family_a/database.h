#pragma once
// The family A database as a read received it: gathered from the read's replies, so that a
// readout decodes the same way right after the read and years later from the archive.
#include <span>
#include <string>
#include <vector>

#include "config/settings.h"
#include "table/measurement_table.h"
#include "table/readout.h"

namespace zemat::family_a {

inline constexpr int kFuelSlots = 60;        // fuel names, numbered from 1
inline constexpr int kFuelNameLength = 30;

struct Database {
  std::string serialText;                          // the "R004" reply
  std::vector<std::string> fuelNames = std::vector<std::string>(kFuelSlots + 1);  // slot 0 unused
  int fuelCount = 0;                               // "R402", limited to 0..60
  std::vector<std::string> lines;                  // every entry's lines without its closing "X"
  // Entries with a line that came damaged: control characters, which no instrument line holds
  // (a line feed aside: some lines start with the one left over from the line before).
  std::vector<UndecodableRecord> damaged;
};

// Replies that did not come in time count as not received. The first line of an entry ("R302nnn")
// is kept even when it is the "X" of an empty entry, as the read has always kept it.
Database GatherDatabase(std::span<const RawReply> replies);

// The readout's grid: GatherDatabase, then DecodeDatabase with `settings`.
void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table);

}  // namespace zemat::family_a
