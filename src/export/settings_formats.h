#pragma once
// What the export engine takes from the user's settings besides the header options.
#include "config/settings.h"
#include "export/custom_export.h"

namespace zemat {

// The text encoding from `current` (the setting in force now) and the grid's decimal delimiter
// and date layout from `gridMadeWith` (the settings the grid's cells were formatted with, which
// for an archived readout are its own).
void ApplyFormatSettings(TZorCustomExport& engine, const Settings& current, const Settings& gridMadeWith);

}  // namespace zemat
