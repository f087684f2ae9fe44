/*
 * Adapts MeasurementTable to the family A decoder's RowTarget interface by forwarding each call to
 * the table, with the settings held by reference for headings, decimal and year formats and dates.
 * Constructing one resets the table to row 0 and takes the formats, so it belongs at the start of
 * each decoding run.
 */
#include "instruments/family_a/table_rows.h"

#include "table/measurement_table.h"

namespace zemat::family_a {

TableRows::TableRows(MeasurementTable& table, const Settings& settings) : table_(table), settings_(settings) {
  table_.GridRow = 0;
  table_.TakeFormats(settings_);
}

void TableRows::LayOutHeadings(HeadingLanguage language) { table_.LayOutHeadings(language, false, settings_); }

int TableRows::CurrentRow() const { return table_.GridRow; }

void TableRows::AddRow() { table_.AddRow(); }

void TableRows::SetCell(int col, std::string text) { table_.SetCell(col, std::move(text)); }

std::string TableRows::CellAbove(int col) const { return table_.grid.Cell(col, table_.GridRow - 1); }

void TableRows::EndLine() { table_.grid.SetRowCount(table_.GridRow + 1); }

std::string TableRows::SetDecimalChar(std::string_view text) const { return table_.SetDecimalChar(text); }

std::string TableRows::FormatDateTime10(std::string_view packed) const {
  // The layout is read for every record, so a change on the configuration page counts at once.
  return table_.FormatDateTime10(packed, settings_.DateFormatIndex);
}

}  // namespace zemat::family_a
