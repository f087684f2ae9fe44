#pragma once
// Decoding of the family A database: the lines of all entries, as the instrument sent them,
// become rows of the measurement table. Pure: no port, no clock, no window.
//
// Line types (field 1): 1 customer, 2 measurement, 21/22/23 first/second/third measurement of a
// test series, 12 corrected draft (used by the next ordinary measurement); any other is skipped.
#include <span>
#include <string>

#include "config/settings.h"
#include "table/measurement_table.h"

namespace zemat::family_a {

struct DecodeInput {
  std::span<const std::string> lines;
  std::string serialText;                  // the "Serial No." cell
  std::span<const std::string> fuelNames;  // slot n holds fuel n (slot 0 unused)
  int fuelCount = 0;                       // names read; fuel numbers are limited to 1..fuelCount
};

// True when a line of type 21 or above is present: the grid then takes the Italian headings.
bool HasTestSeries(std::span<const std::string> lines);

// Lays out the headings of the selected fields and writes one row per measurement line, with the
// formats of `settings`. A fuel number outside the table gives the nearest name; missing fields
// give empty cells; malformed numbers read as 0.
void DecodeDatabase(const DecodeInput& input, const Settings& settings, MeasurementTable& table);

}  // namespace zemat::family_a
