#pragma once
// A recording RowSink for the family C decoder tests. Values are formatted by the measurement
// table's rule (scaled, fixed decimals, ',' as delimiter, empty for a missing reading); dates are
// passed through with a "date " prefix so a test sees which characters were taken.
#include <map>
#include <string>
#include <utility>

#include "instruments/family_c/row_sink.h"
#include "link/text_helpers.h"

namespace zemat::family_c::testing {

class FakeRowSink final : public RowSink {
 public:
  std::map<std::pair<int, int>, std::string> cells;  // (col, row) -> text
  int lastRow = 0;
  int formatsTaken = 0;
  int headingLayouts = 0;
  bool customerBlock = false;

  void TakeFormats(const Settings&) override { ++formatsTaken; }
  void LayOutHeadings(bool block, const Settings&) override {
    ++headingLayouts;
    customerBlock = block;
  }
  int AddRow() override { return ++lastRow; }
  void SetCell(int col, int row, std::string text) override { cells[{col, row}] = std::move(text); }
  std::string Cell(int col, int row) const override {
    const auto it = cells.find({col, row});
    return it == cells.end() ? std::string() : it->second;
  }
  void PlaceValue(int col, std::string_view text, int decimals, double divisor) override {
    std::string out;
    const bool missing = !text.empty() && text.back() == '-';
    if (!missing && HasNonBlank(text)) {
      if (divisor < 0.001) divisor = 1;
      out = FloatToStrDec(0, decimals, static_cast<long double>(StrToFloatLoose(text)) / divisor);
    }
    cells[{col, lastRow}] = out;
  }
  std::string FormatDate(std::string_view packed) const override { return "date " + std::string(packed); }

  // Whether anything at all was written into a cell (an empty text counts).
  bool Written(int col, int row) const { return cells.count({col, row}) > 0; }
};

}  // namespace zemat::family_c::testing
