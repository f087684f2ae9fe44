#pragma once
// The measurement table as the family A decoder's target, with the user's settings.
#include "instruments/family_a/records.h"

namespace zemat {
class MeasurementTable;
}

namespace zemat::family_a {

class TableRows final : public RowTarget {
 public:
  // Starts a decoding run: GridRow 0, decimal delimiter and year layout from the settings.
  TableRows(MeasurementTable& table, const Settings& settings);

  void LayOutHeadings(HeadingLanguage language) override;
  int CurrentRow() const override;
  void AddRow() override;
  void SetCell(int col, std::string text) override;
  std::string CellAbove(int col) const override;
  void EndLine() override;
  std::string SetDecimalChar(std::string_view text) const override;
  std::string FormatDateTime10(std::string_view packed) const override;

 private:
  MeasurementTable& table_;
  const Settings& settings_;
};

}  // namespace zemat::family_a
