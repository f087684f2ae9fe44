#pragma once
// The value labels of a family page's "Info" group, which "Start Info" fills.
#include <string>

#include "table/family.h"

namespace zemat {

// The six labels by their meaning.
// Family A: Unit, SerialNo, Version, Capacity, Used, Measurements.
// Families B and C: Unit, SerialNo, Version, Measurements, Used, Extra.
enum class ValueLabel { Unit, SerialNo, Version, Capacity, Used, Measurements, Extra };

class InfoBoard {
 public:
  virtual ~InfoBoard() = default;
  // Texts are Windows-1252.
  virtual void SetLabel(Family family, ValueLabel label, const std::string& text) = 0;
};

}  // namespace zemat
