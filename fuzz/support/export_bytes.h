#pragma once
// The export engine as the writer target drives it: a grid in, the document's bytes out (the
// engine's in-memory output), with a desk that answers nothing.
#include <string>

#include "export/export_desk.h"
#include "export/string_grid_export.h"
#include "support/quiet_desk.h"

namespace zemat::fuzz {

using testing::QuietDesk;

struct ExportedBytes {
  ExportResult result;
  std::string bytes;
};
// Writes the engine's grid in its current export type and returns the document.
ExportedBytes ExportToBytes(TZorStringGridExport& engine);

}  // namespace zemat::fuzz
