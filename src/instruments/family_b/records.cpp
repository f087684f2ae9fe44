#include "instruments/family_b/records.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "table/row_labels.h"
#include "instruments/value_field.h"
#include "table/catalogue.h"

namespace zemat::family_b {

namespace {

constexpr int kRecordLength = 200;       // the record proper is never longer
constexpr int kMaxFollowUpNumber = 213;  // the instrument has no follow-up block beyond this
constexpr int kMaxTests = 3;             // a series holds at most three tests and their mean
constexpr int kTestBlockLength = 43;

// Types 1 and 2. Efficiency is read from 55-58 for both types: five characters from 54 would take
// the last digit of Qa (51-54) as the leading digit of the efficiency.
constexpr ValueField kSingleFields[] = {
    {field::TAir, 23, 4, 1, 10},  {field::TFlue, 19, 4, 1, 10},     {field::TBoiler, 59, 3, 0, 1},
    {field::O2, 27, 3, 1, 10},    {field::CO2, 44, 3, 1, 10},       {field::CO, 30, 5, 0, 1},
    {field::CO0, 71, 4, 0, 1},    {field::NO, 35, 4, 1, 10},        {field::NOx, 47, 4, 0, 10},
    {field::Pressure, 39, 5, 2, 100}, {field::Qa, 51, 4, 1, 10},    {field::Eta, 55, 4, 1, 10},
    {field::Soot, 62, 2, 1, 10},  {field::OilDerivate, 70, 2, 1, 10},
};
constexpr ValueField kType2OnlyFields[] = {{field::SO2, 96, 4, 1, 1}, {field::NO2, 100, 4, 1, 1}};
constexpr int kSingleO2First = 27;

// One test of a series, positions within its 43-character block.
constexpr ValueField kTestBlockFields[] = {
    {field::TAir, 1, 4, 1, 10}, {field::TFlue, 5, 4, 1, 10},       {field::O2, 9, 3, 1, 10},
    {field::CO, 12, 5, 0, 1},   {field::NO, 17, 4, 1, 10},         {field::Pressure, 21, 5, 2, 100},
    {field::Eta, 26, 5, 1, 10}, {field::Qa, 31, 5, 1, 10},         {field::CO2, 36, 3, 1, 10},
    {field::CO0, 39, 5, 0, 1},
};
constexpr int kTestO2First = 9;
constexpr int kTestNoFirst = 17;

// The instruments fill an unavailable reading with dashes or leave it blank.
bool IsMissing(std::string_view text) { return !HasNonBlank(text) || text.back() == '-'; }

// Writes the rows of one record into the table, one value column after another.
class RowWriter {
 public:
  RowWriter(const RecordDecoding& decoding, MeasurementTable& table, int& rows)
      : d_(decoding), table_(table), settings_(decoding.settings), rows_(rows) {}

  bool Selected(int entry) const { return settings_.FieldSelected[entry]; }

  // New row with its fixed cells: serial number, customer number and, for the first row of a
  // record, the date.
  void StartRow(int customer, std::optional<std::string_view> packedDate) {
    ++rows_;
    table_.AddRow();
    if (packedDate && Selected(field::DateTime))
      table_.SetCell(FixedColumn(field::DateTime), table_.FormatDateTime10(*packedDate, settings_.DateFormatIndex));
    if (Selected(field::SerialNo)) table_.SetCell(FixedColumn(field::SerialNo), d_.instrument.SerialText);
    if (Selected(field::CustomerNo) && customer > 0)
      table_.SetCell(FixedColumn(field::CustomerNo), d_.instrument.CustomerTable[customer].fields[customer_field::Number]);
    table_.ValueColumn = d_.columns.base;
  }

  void Label(std::string_view label) { table_.SetCell(0, std::string(label)); }

  int FixedColumn(int entry) const { return d_.columns.Of(entry); }

  // A selected entry without a value keeps its column empty.
  void Skip() { ++table_.ValueColumn; }
  void Text(std::string text) {
    ++table_.ValueColumn;
    table_.SetCell(table_.ValueColumn, std::move(text));
  }
  void Value(std::string_view text, const ValueField& f) {
    table_.PlaceValue(Mid(text, f.first, f.width), f.decimals, f.divisor);
  }

  void FuelName(std::string_view code) {
    const auto slot = ClampInt(StrToIntLoose(code), 1, d_.instrument.FuelCount);
    Text(d_.instrument.FuelNames[static_cast<size_t>(ClampInt(slot, 1, InstrumentState::kFuelSlots))]);
  }

  // Lambda from O2: 21 / (21 - O2), at most 10; no value when O2 is above 20 or was not measured
  // (a missing O2 would otherwise read as 0 and give a made-up lambda of 1.00).
  void Lambda(std::string_view o2Text) {
    const double o2 = StrToFloatLoose(o2Text) / 10;
    if (IsMissing(o2Text) || o2 > 20) return Skip();
    const double lambda = ClampFloat(21 / (21 - o2), 0, 10);
    table_.PlaceValue(FloatToStrDec(0, 2, lambda), 2, 1);
  }

  // NOx of a test row: its NO times the series' factor, whole ppm.
  void SeriesNox(std::string_view noText, double factor) {
    const double no = StrToFloatLoose(noText) / 10;
    if (no <= 0.001) return Skip();
    Text(FloatToStrDec(0, 0, static_cast<long double>(no) * factor));
  }

  void SetDateOfRow(int row, std::string_view packedDate) {
    table_.grid.SetCell(FixedColumn(field::DateTime), row, table_.FormatDateTime10(packedDate, settings_.DateFormatIndex));
  }

  MeasurementTable& table() { return table_; }

 private:
  const RecordDecoding& d_;
  MeasurementTable& table_;
  const Settings& settings_;
  int& rows_;
};

void DecodeSingleMeasurement(RowWriter& w, std::string_view record, bool type2, int status) {
  if (status != 1) return;
  for (int entry = field::Fuel; entry <= field::OilDerivate; ++entry) {
    if (!w.Selected(entry)) continue;
    if (entry == field::Fuel) {
      w.FuelName(Mid(record, 14, 2));
    } else if (entry == field::Lambda) {
      w.Lambda(Mid(record, kSingleO2First, 3));
    } else if (const ValueField* f = FindField(kSingleFields, entry)) {
      w.Value(record, *f);
    } else if (const ValueField* g = FindField(kType2OnlyFields, entry);
               g != nullptr && type2) {
      w.Value(record, *g);
    } else {
      w.Skip();
    }
  }
}

// One row of a test series from its 43-character test block.
void PlaceTestRow(RowWriter& w, std::string_view record, std::string_view block, bool meanRow, double noxFactor) {
  for (int entry = field::Fuel; entry <= field::OilDerivate; ++entry) {
    if (!w.Selected(entry)) continue;
    if (entry == field::Fuel) {
      w.FuelName(Mid(record, 17, 2));
    } else if (entry == field::TBoiler) {
      w.Value(record, {entry, 22, 3, 0, 1});
    } else if ((entry == field::FuelFlow && !meanRow) || (entry == field::Soot && meanRow)) {
      // The same two characters mean fuel flow in the test rows and soot in the mean row.
      w.Value(record, {entry, 25, 2, 1, 10});
    } else if (entry == field::Lambda) {
      w.Lambda(Mid(block, kTestO2First, 3));
    } else if (entry == field::NOx) {
      w.SeriesNox(Mid(block, kTestNoFirst, 4), noxFactor);
    } else if (const ValueField* f = FindField(kTestBlockFields, entry)) {
      w.Value(block, *f);
    } else {
      w.Skip();
    }
  }
}

void DecodeTestSeries(RowWriter& w, const std::optional<std::string>& followUpBlock, std::string_view record,
                      int status, int customer) {
  w.Label(row_label::Test1);
  const char last = CharAt(record, 16);
  const int followUp = StrToIntLoose(Mid(record, 14, 3));
  // A record too short to hold its follow-up number counts like one with a blank there.
  if (status != 1 || last == ' ' || last == '\0' || followUp < 0 || followUp > kMaxFollowUpNumber) return;

  const double noxFactor = StrToFloatLoose(Mid(record, 119, 3)) / 100;
  PlaceTestRow(w, record, Mid(record, 29, kTestBlockLength), false, noxFactor);

  w.StartRow(customer, std::nullopt);
  w.Label(row_label::Test2);
  PlaceTestRow(w, record, Mid(record, 72, kTestBlockLength), false, noxFactor);

  int tests = StrToIntLoose(Mid(record, 27, 1));
  if (tests < 2) return;
  tests = std::min(tests, kMaxTests);

  if (!followUpBlock) return;
  const std::string_view block = *followUpBlock;

  w.StartRow(customer, std::nullopt);
  w.Label(row_label::Test3);
  PlaceTestRow(w, record, Mid(block, 1, kTestBlockLength), false, noxFactor);
  w.StartRow(customer, std::nullopt);
  w.Label(row_label::Mean);
  PlaceTestRow(w, record, Mid(block, 44, kTestBlockLength), true, noxFactor);

  if (!w.Selected(field::DateTime)) return;
  // Each test carries its own time of day; the rows are dated from the last one upwards.
  const std::string day = Mid(record, 4, 6);
  const int meanRow = w.table().GridRow;
  for (int j = 1; j <= tests; ++j) w.SetDateOfRow(meanRow - tests + j - 1, day + Mid(block, 87 + 4 * (j - 1), 4));
  w.SetDateOfRow(meanRow, day + Mid(block, 87 + 4 * (tests - 1), 4));
}

void DecodeDraftRecord(RowWriter& w, std::string_view record, int status) {
  if (status != 1 || w.table().DraftColumn < 1) return;
  w.Label(row_label::DraftCorr);
  w.table().ValueColumn = w.table().DraftColumn - 1;
  w.Value(record, {field::DraftCorr, 27, 6, 1, 10});
}

}  // namespace

CustomerPrefix ReadCustomerPrefix(std::string_view reply, bool plus) {
  const int digits = plus ? 5 : 4;
  if (CharAt(reply, digits + 1) != '\\') return {};
  return {true, StrToIntLoose(Mid(reply, 1, digits)), digits + 1};
}

ColumnLayout ColumnsOf(const Settings& settings) { return LayOutColumns(settings.FieldSelected, false); }

namespace {

// The record proper of a reply and the customer it belongs to; nothing for a Plus reply without
// its customer prefix.
struct Record {
  std::string text;
  int customer = 0;
  int type = 0;
  int status = 0;
};

std::optional<Record> RecordOf(std::string_view reply, const RecordDecoding& d) {
  const CustomerPrefix prefix = ReadCustomerPrefix(reply, d.plus);
  if (d.plus && !prefix.present) return std::nullopt;
  Record r;
  // A Plus instrument keeps flags in the upper bits of the customer number.
  r.customer = d.plus ? (prefix.number & 0xFFF) : prefix.number;
  const int known = std::min(d.instrument.StoredCustomers, InstrumentState::kCustomerSlots);
  if (r.customer < 0 || r.customer > known) r.customer = 0;
  r.text = Mid(reply, prefix.length + 1, kRecordLength);
  r.type = StrToIntLoose(Mid(r.text, 1, 2));
  r.status = StrToIntLoose(Mid(r.text, 3, 1));
  return r;
}

bool KnownType(int type) { return type == 1 || type == 2 || type == 3 || type == 9; }

}  // namespace

std::optional<int> FollowUpNumber(std::string_view reply, const RecordDecoding& d) {
  const std::optional<Record> r = RecordOf(reply, d);
  if (!r || r->type != 3 || r->status != 1) return std::nullopt;
  const char last = CharAt(r->text, 16);
  const int number = StrToIntLoose(Mid(r->text, 14, 3));
  if (last == ' ' || last == '\0' || number < 0 || number > kMaxFollowUpNumber) return std::nullopt;
  if (StrToIntLoose(Mid(r->text, 27, 1)) < 2) return std::nullopt;
  return number;
}

RecordRows DecodeRecord(std::string_view reply, const std::optional<std::string>& followUp,
                        const RecordDecoding& decoding, MeasurementTable& table) {
  RecordRows result;
  const std::optional<Record> r = RecordOf(reply, decoding);
  if (!r) {
    result.unused = "no customer prefix";
    return result;
  }
  if (!KnownType(r->type)) {
    result.unused = "unknown record type";
    return result;
  }
  if (r->type == 9 && !decoding.settings.FieldSelected[field::DraftCorr]) return result;

  RowWriter w(decoding, table, result.rows);
  w.StartRow(r->customer, Mid(r->text, 4, 10));
  switch (r->type) {
    case 1:
    case 2: DecodeSingleMeasurement(w, r->text, r->type == 2, r->status); break;
    case 3: DecodeTestSeries(w, followUp, r->text, r->status, r->customer); break;
    default: DecodeDraftRecord(w, r->text, r->status); break;
  }
  table.ValueColumn = decoding.columns.base;
  return result;
}

}  // namespace zemat::family_b
