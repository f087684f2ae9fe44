#pragma once
// What a plant's history needs from one readout: for every measurement row that names a plant
// code (or customer number), its time and the values of efficiency, CO, O2 and flue-gas
// temperature. Taken from the readout's replies decoded again with every field selected, so that
// it does not depend on the fields the technician had chosen for the document.
#include <optional>
#include <string>
#include <vector>

#include "table/readout.h"

namespace zemat {

struct PlantRow {
  int row = 0;             // the row in the fully decoded grid
  std::string plant;       // Windows-1252, as the instrument sent it, without surrounding blanks
  std::string customer;    // the customer's name where the instrument keeps one (family C), else ""
  std::string serialNumber;
  std::string measuredAt;  // "YYYY-MM-DD hh:mm"; the read time where the row carries none
  std::optional<double> eta, co, o2, flueTemperature;
};

// Rows of a test series' single tests and corrected-draft rows are left out (the series' average
// row stands for it), as are rows without a plant code.
std::vector<PlantRow> PlantRowsOf(const Readout& readout);

// "YYYY-MM-DD hh:mm" of a time in the PC's local time.
std::string LocalMinuteText(std::time_t time);

}  // namespace zemat
