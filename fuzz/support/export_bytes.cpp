/*
 * Runs the engine's in-memory export and keeps its result next to the document's bytes.
 */
#include "support/export_bytes.h"

namespace zemat::fuzz {

ExportedBytes ExportToBytes(TZorStringGridExport& engine) {
  ExportedBytes out;
  out.result = engine.ExportToMemory(out.bytes);
  return out;
}

}  // namespace zemat::fuzz
