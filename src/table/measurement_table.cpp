/*
 * TakeFormats sets the DecimalChar and year width that later formatting uses, LayOutHeadings
 * writes row 0, and each record row follows an AddRow. Nothing here resets ValueColumn; PlaceValue
 * only advances it, so values go in column order from wherever the caller set it.
 */
#include "table/measurement_table.h"

#include "base/text_helpers.h"
#include "config/settings.h"

namespace zemat {

void MeasurementTable::ClearGrid() {
  grid.ClearCells();
  GridRow = 0;
}

// Row count GridRow + 1 spans heading row 0 and rows 1..GridRow; for example, three AddRow calls
// after ClearGrid give a count of 4.
void MeasurementTable::AddRow() {
  ++GridRow;
  grid.SetRowCount(GridRow + 1);
}

void MeasurementTable::SetCell(int col, std::string text) { grid.SetCell(col, GridRow, std::move(text)); }

const std::string& MeasurementTable::Cell(int col) const { return grid.Cell(col, GridRow); }

void MeasurementTable::TakeFormats(const Settings& settings) {
  if (settings.DecimalDelimiterIndex == 0) DecimalChar = ',';
  else if (settings.DecimalDelimiterIndex == 1) DecimalChar = '.';
  if (settings.YearFormatIndex == 0) FourDigitYear = true;
  else if (settings.YearFormatIndex == 1) FourDigitYear = false;
}

void MeasurementTable::LayOutHeadings(HeadingLanguage language, bool customerBlock, const Settings& settings) {
  const auto& headings = language == HeadingLanguage::Italian ? ItalianHeadings : EnglishHeadings;
  if (language == HeadingLanguage::Italian) grid.SetCell(0, 0, std::string(ItalianCornerHeading));
  DraftColumn = 0;
  int k = 0;
  for (int i = 0; i < kFieldCount; ++i) {
    if (!settings.FieldSelected[i]) continue;
    // k steps exactly as in LayOutColumns, so each heading shares its column with its values; the
    // customer block overwrites the field's own heading with "Cliente" and fills three more cells
    // after it.
    ++k;
    std::string heading(headings[i]);
    if (settings.InsertUnits) (heading += "  ") += UnitSuffixes[i];
    grid.SetCell(k, 0, std::move(heading));
    if (customerBlock && i == field::CustomerNo) {
      for (int j = 0; j < 4; ++j) grid.SetCell(k + j, 0, std::string(CustomerHeadings[j]));
      k += 3;
    }
    if (i == field::DraftCorr) DraftColumn = k;
    // Set for each selected field, so the last one decides; with nothing selected the count stays
    // as it was.
    grid.SetColCount(k + 2);  // one empty column always follows the last heading
  }
}

std::string MeasurementTable::SetDecimalChar(std::string_view text) const {
  std::string out(text);
  for (char& c : out)
    if (c == ',' || c == '.') c = DecimalChar;
  return out;
}

std::string MeasurementTable::FormatDateTime10(std::string_view packed, int layoutIndex) const {
  if (layoutIndex < 0 || layoutIndex > 4) return std::string(packed);
  auto part = [&](int first) { return StrToIntLoose(Mid(packed, first, 2)); };
  const std::string yy = IntToStrZero(part(1), 2);
  const std::string year = FourDigitYear ? IntToStrZero(part(1) + 2000, 2) : yy;
  const std::string mm = IntToStrZero(part(3), 2), dd = IntToStrZero(part(5), 2);
  const std::string time = "  " + IntToStrZero(part(7), 2) + ":" + IntToStrZero(part(9), 2);
  switch (layoutIndex) {
    case 0: return dd + "." + mm + "." + year + time;
    case 1: return mm + "." + dd + "." + year + time;
    case 2: return year + "." + mm + "." + dd + time;
    case 3: return year + "-" + mm + "-" + dd + time;
    default: return year + "/" + mm + "/" + dd + time;
  }
}

// For example "215" with 1 decimal and divisor 10 gives "21,5" when DecimalChar is ','.
void MeasurementTable::PlaceValue(std::string_view text, int decimals, double divisor) {
  ++ValueColumn;  // the column stays reserved even for a missing value
  if (divisor < 0.001) divisor = 1;
  // The instruments fill the field of an unavailable reading with dashes ("---", "  -").
  const bool missing = !text.empty() && text.back() == '-';
  // Only the last character is tested, so "-5" is a value while "5-" counts as missing.
  if (missing || !HasNonBlank(text)) {
    grid.SetCell(ValueColumn, GridRow, std::string());
    return;
  }
  const long double value = static_cast<long double>(StrToFloatLoose(text)) / static_cast<long double>(divisor);
  grid.SetCell(ValueColumn, GridRow, FormatNumber(value, decimals));
}

std::string MeasurementTable::FormatNumber(long double value, int decimals) const {
  return SetDecimalChar(FloatToStrDec(0, decimals, value));
}

}  // namespace zemat
