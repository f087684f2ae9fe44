/*
 * Adapts the family C decoder's RowSink calls to the measurement table: each call forwards to the
 * table or its grid, and dates use the layout in the settings held since construction.
 */
#include "instruments/family_c/row_sink.h"

#include "shell/settings.h"
#include "table/measurement_table.h"

namespace zemat::family_c {

void TableSink::TakeFormats(const Settings& settings) { table_.TakeFormats(settings); }

void TableSink::LayOutHeadings(bool customerBlock, const Settings& settings) {
  table_.LayOutHeadings(HeadingLanguage::Italian, customerBlock, settings);
}

int TableSink::AddRow() {
  // The index returned is the table's GridRow after the add, so it names the row just added.
  table_.AddRow();
  return table_.GridRow;
}

void TableSink::SetCell(int col, int row, std::string text) { table_.grid.SetCell(col, row, std::move(text)); }

std::string TableSink::Cell(int col, int row) const { return table_.grid.Cell(col, row); }

void TableSink::PlaceValue(int col, std::string_view text, int decimals, double divisor) {
  // PlaceValue advances the cursor before it writes.
  table_.ValueColumn = col - 1;
  // With col 5, ValueColumn is 4 here and the table's advance makes it 5 before the value is
  // written.
  table_.PlaceValue(text, decimals, divisor);
}

std::string TableSink::FormatDate(std::string_view packed) const {
  return table_.FormatDateTime10(packed, settings_.DateFormatIndex);
}

}  // namespace zemat::family_c
