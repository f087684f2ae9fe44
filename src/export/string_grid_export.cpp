#include "export/string_grid_export.h"

namespace zemat {

TZorStringGridExport::TZorStringGridExport(Desk& desk) : desk_(desk) {}

void TZorStringGridExport::Execute() {}

}  // namespace zemat
