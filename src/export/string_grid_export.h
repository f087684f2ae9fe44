#pragma once
// The export engine bound to the measurement grid (TZorStringGridExport).
// (Skeleton: the export-engine work fills in options, the walk and the writers.)
#include "table/grid.h"

namespace zemat {

class Desk;

class TZorStringGridExport {
 public:
  explicit TZorStringGridExport(Desk& desk);
  StringGrid* Grid = nullptr;  // the bound grid (StringGrid property)
  // Shows the format-selection dialog and, when the user confirms, exports.
  void Execute();

 private:
  Desk& desk_;
};

}  // namespace zemat
