#pragma once
// What the archive gives back: a line of its list, a whole readout with its documents, a plant's
// measurements over time.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "table/readout.h"

namespace zemat {

using ReadoutId = int64_t;

// One line of the archive's list.
struct ArchiveEntry {
  ReadoutId id = 0;
  Family family = Family::A;
  std::time_t readAt = 0;
  std::string unit;
  std::string serialNumber;
  int rows = 0;  // data rows of the grid (the heading row not counted)
  Completeness::State state = Completeness::State::Complete;
  int read = 0;
  int total = 0;
  int undecodable = 0;
  int documents = 0;
};

// "complete" (every record, all decoded), "cancelled", or "incomplete" (an error ended the read
// or records could not be decoded): the words of the archive's list.
std::string StateWord(const ArchiveEntry& entry);

struct ArchivedDocument {
  std::time_t writtenAt = 0;
  std::string format;  // the format's command-line id: "csv", "xls", ... "clipboard"
  std::string path;    // the file written ("clipboard" for the clipboard)
};

struct ArchivedReadout {
  ReadoutId id = 0;
  Readout readout;
  std::vector<ArchivedDocument> documents;  // oldest first
};

struct ArchiveFilter {
  std::string text;    // part of the serial number, a customer or a plant code (any case); "" = all
  std::string serial;  // exactly this serial number; "" = all
};

struct PlantSummary {
  std::string plant;  // plant code, or the customer number where the instrument has no plant code
  int readouts = 0;  // readouts with measured values of it
};

struct PlantPoint {
  std::string measuredAt;  // "YYYY-MM-DD hh:mm" as the instrument dated it
  std::string serialNumber;
  ReadoutId readout = 0;   // the first readout that holds it
  std::optional<double> eta, co, o2, flueTemperature;
};

}  // namespace zemat
