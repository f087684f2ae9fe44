#pragma once
// The archive as text for the terminal: the list as columns or as JSON, one readout's table
// aligned in columns. Texts come out as UTF-8.
#include <ctime>
#include <string>
#include <vector>

#include "archive/archive_records.h"

namespace zemat::cli {

// "2026-12-08 14:03" in the PC's local time.
std::string LocalTimeText(std::time_t time);
// "5", or "3 of 5" for a read that did not get every record.
std::string RecordsText(const ArchiveEntry& entry);

// One line per readout under a heading line; "" for no readouts.
std::string ListText(const std::vector<ArchiveEntry>& entries);
// A JSON array of objects, one per readout (times in ISO 8601 with the local offset).
std::string ListJson(const std::vector<ArchiveEntry>& entries);
// Who, when, how complete, the documents, then the table in aligned columns and the records that
// could not be decoded.
std::string ShowText(const ArchiveEntry& entry, const ArchivedReadout& archived);

}  // namespace zemat::cli
