#include "archive/plant_points.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "archive/decode_again.h"
#include "base/local_time.h"
#include "base/text_helpers.h"
#include "table/row_labels.h"
#include "table/catalogue.h"

namespace zemat {

namespace {

// Every field, ISO dates with the century, a decimal point, headings without units: a layout
// whose cells read back the same whatever the technician had chosen.
Settings EveryField() {
  Settings s;
  s.FieldSelected.fill(true);
  s.DateFormatIndex = 3;
  s.YearFormatIndex = 0;
  s.DecimalDelimiterIndex = 1;
  s.InsertUnits = false;
  return s;
}

// The first column headed by the field's English or Italian heading; -1 when there is none.
int ColumnOf(const StringGrid& grid, std::string_view english, std::string_view italian) {
  for (int c = 1; c < grid.ColCount(); ++c) {
    const std::string& heading = grid.Cell(c, 0);
    if (heading == english || heading == italian) return c;
  }
  return -1;
}

int FieldColumn(const StringGrid& grid, int field) {
  return ColumnOf(grid, EnglishHeadings[static_cast<size_t>(field)], ItalianHeadings[static_cast<size_t>(field)]);
}

const std::string& CellOf(const StringGrid& grid, int col, int row) {
  static const std::string kNone;
  return col < 0 ? kNone : grid.Cell(col, row);
}

bool Digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// "2026-12-08  14:03" (layout 3 with the century) as "2026-12-08 14:03"; nothing for a cell that
// is no calendar time (an instrument without a clock sends zeros).
std::optional<std::string> MinuteOf(std::string_view cell) {
  if (cell.size() != 17 || cell[4] != '-' || cell[7] != '-' || cell.substr(10, 2) != "  " || cell[14] != ':')
    return std::nullopt;
  const std::string_view y = cell.substr(0, 4), mo = cell.substr(5, 2), d = cell.substr(8, 2),
                         h = cell.substr(12, 2), mi = cell.substr(15, 2);
  if (!Digits(y) || !Digits(mo) || !Digits(d) || !Digits(h) || !Digits(mi)) return std::nullopt;
  const int month = StrToIntLoose(mo), day = StrToIntLoose(d), hour = StrToIntLoose(h), minute = StrToIntLoose(mi);
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return std::nullopt;
  return std::string(y) + "-" + std::string(mo) + "-" + std::string(d) + " " + std::string(h) + ":" + std::string(mi);
}

std::optional<double> ValueOf(const std::string& cell) {
  const std::string text = TrimBlanks(cell);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool SingleTestOrDraft(std::string_view label) {
  return label == row_label::Test1 || label == row_label::Test2 || label == row_label::Test3 ||
         label == row_label::DraftCorr;
}

}  // namespace

std::string LocalMinuteText(std::time_t time) { return LocalTimeText(time, "%Y-%m-%d %H:%M"); }

std::vector<PlantRow> PlantRowsOf(const Readout& readout) {
  const StringGrid grid = DecodeAgain(readout, EveryField());
  const int plant = ColumnOf(grid, EnglishHeadings[field::CustomerNo], ItalianHeadings[field::CustomerNo]);
  if (plant < 0) return {};
  // Only the extended customer block of family C has a name column.
  const int customer = ColumnOf(grid, CustomerHeadings[0], CustomerHeadings[0]);
  const int serial = FieldColumn(grid, field::SerialNo);
  const int date = FieldColumn(grid, field::DateTime);
  const int eta = FieldColumn(grid, field::Eta);
  const int co = FieldColumn(grid, field::CO);
  const int o2 = FieldColumn(grid, field::O2);
  const int flue = FieldColumn(grid, field::TFlue);

  std::vector<PlantRow> rows;
  std::optional<std::string> lastDate;
  for (int r = 1; r < grid.RowCount(); ++r) {
    // Rows below a record's own row carry no date of their own: they belong to the one above.
    if (const std::optional<std::string> minute = MinuteOf(CellOf(grid, date, r))) lastDate = minute;
    if (SingleTestOrDraft(grid.Cell(0, r))) continue;
    PlantRow row;
    row.plant = TrimBlanks(CellOf(grid, plant, r));
    if (row.plant.empty()) continue;
    row.row = r;
    row.customer = TrimBlanks(CellOf(grid, customer, r));
    row.serialNumber = TrimBlanks(CellOf(grid, serial, r));
    if (row.serialNumber.empty()) row.serialNumber = readout.instrument.serialNumber;
    row.measuredAt = lastDate ? *lastDate : LocalMinuteText(readout.readAt);
    row.eta = ValueOf(CellOf(grid, eta, r));
    row.co = ValueOf(CellOf(grid, co, r));
    row.o2 = ValueOf(CellOf(grid, o2, r));
    row.flueTemperature = ValueOf(CellOf(grid, flue, r));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zemat
