#pragma once
// What a family page says: the three groups' titles and texts, and the captions of the six value
// labels in the order they stand on the page (the heading is the driver's caption).
#include <array>
#include <string>
#include <vector>

#include "station/desk.h"

namespace zemat::app {

struct ValueCaption {
  ValueLabel label;
  const char* caption;
};

struct FamilyTexts {
  const char* infoTitle;
  std::vector<const char*> infoLines;
  // Left column first (Unit, Ser.Nr., Version), then the three counters.
  std::array<ValueCaption, 6> values;
  const char* exportTitle;
  std::vector<const char*> exportLines;
  const char* clearTitle;
  std::vector<const char*> clearLines;  // the first one is the warning
};

const FamilyTexts& TextsOf(Family page);

}  // namespace zemat::app
