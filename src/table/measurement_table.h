#pragma once
// The measurement table of the main window: the grid, its cursors and the cell formatting
// that every readout shares (headings, row labels, values and dates by the user's settings).
#include <string>
#include <string_view>

#include "table/catalogue.h"
#include "table/grid.h"

namespace zemat {

struct Settings;

class MeasurementTable {
 public:
  StringGrid grid;
  int GridRow = 0;           // row being filled; 0 after ClearGrid
  int ValueColumn = 0;       // column cursor of PlaceValue
  int DraftColumn = 0;       // column of entry 23 remembered by LayOutHeadings (0: not selected)
  char DecimalChar = '.';    // a point until the first readout sets it
  bool FourDigitYear = true; // four digits until the first readout sets it

  // Empties every cell (heading row included) and sets GridRow to 0; the counts stay.
  void ClearGrid();
  // GridRow + 1, then row count := GridRow + 1.
  void AddRow();
  // Cell (col, GridRow).
  void SetCell(int col, std::string text);
  const std::string& Cell(int col) const;

  // Takes DecimalChar and the year layout from the settings (a radio group without a chosen
  // item keeps the previous value).
  void TakeFormats(const Settings& settings);
  // Writes the heading row from the selected fields and sets the column count; with the customer
  // block (family C, extended customer format) entry 1 becomes the four CustomerHeadings.
  // Italian headings also put "Prova" into cell (0, 0). Sets DraftColumn.
  void LayOutHeadings(HeadingLanguage language, bool customerBlock, const Settings& settings);

  // Every ',' and '.' of the text replaced by DecimalChar.
  std::string SetDecimalChar(std::string_view text) const;
  // Packed YYMMDDhhmm text in date/time layout 0..4; any other index returns the text unchanged.
  std::string FormatDateTime10(std::string_view packed, int layoutIndex) const;
  // ValueColumn + 1, then the formatted value (or an empty cell for a missing value: blanks only,
  // empty, or a text ending in '-') into (ValueColumn, GridRow). Divisor below 0.001 counts as 1.
  void PlaceValue(std::string_view text, int decimals, double divisor);
  // The cell text of a computed value: fixed point with `decimals` digits and DecimalChar.
  std::string FormatNumber(long double value, int decimals) const;
};

}  // namespace zemat
