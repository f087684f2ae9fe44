// TEMPORARY - DELETE AT MERGE.
// Stand-ins for code that other branches implement (the measurement table and catalogue of the
// export-engine branch, the cable lookup of the shell-link branch), so that the family B branch
// links and its tests run on their own. Only as much behaviour as the family B tests need.
#include <string>

#include "link/text_helpers.h"
#include "link/usb_cable.h"
#include "shell/settings.h"
#include "table/catalogue.h"
#include "table/measurement_table.h"

namespace zemat {

int FindUsbComPort(const std::string&, const std::string&, const std::string&) { return 0; }

// Each of these arrays has 24 entries, one per field, and LayOutHeadings indexes the headings and
// UnitSuffixes with the same field number i as Settings::FieldSelected.
const std::array<std::string_view, 24> ListCaptions = {
    "Serial No.", "Customer No.", "Date / Time", "Fuel", "T - combustion air ", "T - flue gas",
    "T - boiler", "O2", "CO2", "CO", "CO - [@ 0% O2]", "NO", "NOx", "SO2", "NO2", "P", "Lambda", "Qa",
    "ETA", "Fuel Flow", "Soot", "", "Oil derivate", "Draft [corr]"};
const std::array<std::string_view, 24> EnglishHeadings = {
    "Serial No.", "Cust.No.", "Time", "Fuel", "TA", "TG", "TB", "O2", "CO2", "CO", "CO-0%", "NO", "NOx",
    "SO2", "NO2", "P", "Lambda", "Qa", "Eta", "Flow", "Soot", "St 2", "Oil der.", "Draft[corr]"};
const std::array<std::string_view, 24> ItalianHeadings = {
    "N.matricola", "Codice impianto", "Data/ora", "Combustibile", "T Aria Comb.", "T Fumi", "T Caldaia",
    "O2", "CO2", "CO", "CO-0%", "NO", "NOx", "SO2", "NO2", "Press.", "Indice aria", "Perdita", "Rendimento",
    "Portata", "N.Bacharach", "St 2", "Oil der.", "Tiraggio corr."};
const std::array<std::string_view, 24> UnitSuffixes = {
    "", "", "", "", "/ C\xb0", "/ C\xb0", "/ C\xb0", "/ Vol%", "/ Vol%", "/ ppm", "/ ppm", "/ ppm",
    "/ ppm", "/ ppm", "/ ppm", "/ hPa", "", "/ %", "/ %", "", "", "", "", "/ Pa"};
const std::array<std::string_view, 4> CustomerHeadings = {"Cliente", "No.Install.", "No.Intervento",
                                                          "Codice impianto"};

// Empties the cells and puts the cursor back on row 0, so the next AddRow writes row 1 below the
// heading row.
void MeasurementTable::ClearGrid() {
  grid.ClearCells();
  GridRow = 0;
}

// Advances first, then sizes the grid to GridRow + 1 rows so that rows 0..GridRow exist: from row
// 0, the first call gives two rows with the new one at index 1.
void MeasurementTable::AddRow() {
  ++GridRow;
  grid.SetRowCount(GridRow + 1);
}

void MeasurementTable::SetCell(int col, std::string text) { grid.SetCell(col, GridRow, std::move(text)); }

const std::string& MeasurementTable::Cell(int col) const { return grid.Cell(col, GridRow); }

// An index other than 0 or 1 leaves the current DecimalChar or FourDigitYear as it was.
void MeasurementTable::TakeFormats(const Settings& settings) {
  if (settings.DecimalDelimiterIndex == 0) DecimalChar = ',';
  if (settings.DecimalDelimiterIndex == 1) DecimalChar = '.';
  if (settings.YearFormatIndex == 0) FourDigitYear = true;
  if (settings.YearFormatIndex == 1) FourDigitYear = false;
}

// Numbers the selected fields from column 1 in field order, keeping the column count one past the
// last heading; field 23's column goes to DraftColumn, which stays 0 when that field is not
// selected. Fields 0, 3 and 23 selected give headings in columns 1, 2 and 3 and DraftColumn 3.
void MeasurementTable::LayOutHeadings(HeadingLanguage language, bool customerBlock, const Settings& settings) {
  const auto& headings = language == HeadingLanguage::Italian ? ItalianHeadings : EnglishHeadings;
  if (language == HeadingLanguage::Italian) grid.SetCell(0, 0, std::string(row_label::ItalianCorner));
  DraftColumn = 0;
  int k = 0;
  for (int i = 0; i < 24; ++i) {
    if (!settings.FieldSelected[i]) continue;
    ++k;
    grid.SetColCount(k + 2);
    std::string heading(headings[i]);
    if (settings.InsertUnits) heading += "  " + std::string(UnitSuffixes[i]);
    grid.SetCell(k, 0, heading);
    // With the customer block, the four customer headings take columns k to k + 3, starting on the
    // column just headed, and the next field moves three columns further.
    if (customerBlock && i == 1) {
      for (int j = 0; j < 4; ++j) grid.SetCell(k + j, 0, std::string(CustomerHeadings[j]));
      k += 3;
      grid.SetColCount(k + 2);
    }
    if (i == 23) DraftColumn = k;
  }
}

// Every ',' or '.' becomes DecimalChar, so with ',' the text "1.5" reads "1,5".
std::string MeasurementTable::SetDecimalChar(std::string_view text) const {
  std::string out(text);
  for (char& c : out)
    if (c == ',' || c == '.') c = DecimalChar;
  return out;
}

// The packed text holds five two-digit parts from its first character: year, month, day, hour,
// minute. "2403150930" with layout 0 and FourDigitYear gives "15.03.2024  09:30"; a layout index
// outside 0..4 returns the text unchanged.
std::string MeasurementTable::FormatDateTime10(std::string_view packed, int layoutIndex) const {
  if (layoutIndex < 0 || layoutIndex > 4) return std::string(packed);
  std::string part[5];
  int value[5];
  for (int i = 0; i < 5; ++i) {
    value[i] = StrToIntLoose(Mid(packed, 1 + 2 * i, 2));
    part[i] = IntToStrZero(value[i], 2);
  }
  const std::string year = FourDigitYear ? IntToStrZero(value[0] + 2000, 2) : part[0];
  const std::string time = "  " + part[3] + ":" + part[4];
  switch (layoutIndex) {
    case 0: return part[2] + "." + part[1] + "." + year + time;
    case 1: return part[1] + "." + part[2] + "." + year + time;
    case 2: return year + "." + part[1] + "." + part[2] + time;
    case 3: return year + "-" + part[1] + "-" + part[2] + time;
    default: return year + "/" + part[1] + "/" + part[2] + time;
  }
}

void MeasurementTable::PlaceValue(std::string_view text, int decimals, double divisor) {
  ++ValueColumn;
  if (divisor < 0.001) divisor = 1;
  if (!HasNonBlank(text) || text.back() == '-') {
    SetCell(ValueColumn, "");
    return;
  }
  SetCell(ValueColumn, FormatNumber(static_cast<long double>(StrToFloatLoose(text)) / divisor, decimals));
}

std::string MeasurementTable::FormatNumber(long double value, int decimals) const {
  return SetDecimalChar(FloatToStrDec(0, decimals, value));
}

}  // namespace zemat
