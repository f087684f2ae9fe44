#include "instruments/family_a/records.h"

#include <array>

#include "base/text_helpers.h"
#include "table/row_labels.h"
#include "table/catalogue.h"

namespace zemat::family_a {

namespace {

enum LineType { kCustomer = 1, kMeasurement = 2, kDraft = 12, kSeries1 = 21, kSeries2 = 22, kSeries3 = 23 };

// Record value F[n] (line field n + 1) of each catalogue entry of a measurement line; 0 where the
// entry has no record value of its own (serial and customer number, ETA, draft).
constexpr std::array<int, kFieldCount> kRecordValueOfEntry = {
    0, 0, 1, 2, 3, 4, 5, 6, 11, 7, 12, 8, 21, 18, 19, 9, 10, 13, 0, 14, 15, 16, 17, 0};
constexpr int kRecordValues = 21;
constexpr int kQaValue = 13;  // flue gas loss; the efficiency is 100 - Qa

int LineTypeOf(std::string_view line, int& pos) { return StrToIntLoose(NextField(line, pos)); }

class Decoder {
 public:
  Decoder(const DecodeInput& input, const Settings& settings, MeasurementTable& table)
      : in_(input), settings_(settings), out_(table) {
    valueStart_ = 1 + (Selected(field::SerialNo) ? 1 : 0) + (Selected(field::CustomerNo) ? 1 : 0);
  }

  void Line(std::string_view line) {
    int pos = 1;
    const int type = LineTypeOf(line, pos);
    switch (type) {
      case kCustomer: Customer(line, pos); break;
      case kMeasurement:
      case kSeries1:
      case kSeries2:
      case kSeries3: Measurement(type, line, pos); break;
      case kDraft: Draft(line, pos); break;
      default: break;
    }
  }

 private:
  bool Selected(int entry) const { return settings_.FieldSelected[entry]; }

  // Opens a row with the serial number and customer number columns.
  void WriteIdentity(const std::string& customer) {
    int c = 1;
    if (Selected(field::SerialNo)) out_.SetCell(c++, in_.serialText);
    if (Selected(field::CustomerNo)) out_.SetCell(c++, customer);
  }

  void Customer(std::string_view line, int& pos) {
    const std::string customer = NextField(line, pos);
    afterCustomer_ = true;
    out_.AddRow();
    WriteIdentity(customer);
  }

  void Measurement(int type, std::string_view line, int& pos) {
    if (out_.GridRow == 0) {
      // A database that does not begin with a customer line: the measurement gets a row of its
      // own with the serial number and no customer, instead of landing in the heading row.
      out_.AddRow();
      WriteIdentity(std::string());
    } else if (!afterCustomer_) {
      out_.AddRow();
      int c = 1;
      for (int entry : {field::SerialNo, field::CustomerNo})
        if (Selected(entry)) {
          out_.SetCell(c, out_.grid.Cell(c, out_.GridRow - 1));
          ++c;
        }
    }
    afterCustomer_ = false;

    if (type == kMeasurement) {
      // The ordinary measurement after a test series is the series' average.
      if (series_) out_.SetCell(0, std::string(row_label::Mean));
      series_ = false;
    } else {
      static constexpr std::array<std::string_view, 3> kSeriesLabels = {row_label::Test1, row_label::Test2,
                                                                         row_label::Test3};
      out_.SetCell(0, std::string(kSeriesLabels[type - kSeries1]));
      series_ = true;
    }

    std::array<std::string, kRecordValues + 1> f;  // f[1]..f[21]
    for (int n = 1; n <= kRecordValues; ++n) f[n] = out_.SetDecimalChar(NextField(line, pos));
    f[1] = out_.FormatDateTime10(f[1], settings_.DateFormatIndex);

    int c = valueStart_;
    int efficiencyColumn = 0;
    for (int entry = field::DateTime; entry <= field::OilDerivate; ++entry) {
      if (!Selected(entry)) continue;
      if (entry == field::Fuel) {
        out_.SetCell(c, FuelName(StrToIntLoose(f[2])));
      } else if (entry == field::Eta) {
        efficiencyColumn = c;
      } else {
        out_.SetCell(c, f[kRecordValueOfEntry[entry]]);
      }
      ++c;
    }

    if (efficiencyColumn != 0) {
      const double qa = StrToFloatLoose(f[kQaValue]);
      // Below 0.1 % the instrument had no flue gas loss to report: no efficiency either.
      if (qa >= 0.1) out_.SetCell(efficiencyColumn, out_.SetDecimalChar(FloatToStrDec(0, 1, 100.0L - qa)));
    }

    if (type == kMeasurement && Selected(field::DraftCorr)) {
      out_.SetCell(c, draft_);
      draft_.clear();
    }
  }

  void Draft(std::string_view line, int& pos) {
    for (int n = 2; n <= 4; ++n) NextField(line, pos);
    draft_ = out_.SetDecimalChar(NextField(line, pos));
  }

  std::string FuelName(int32_t number) const {
    const int count = in_.fuelCount > 0 ? in_.fuelCount : 1;
    const auto slot = static_cast<size_t>(ClampInt(number, 1, count));
    return slot < in_.fuelNames.size() ? in_.fuelNames[slot] : std::string();
  }

  const DecodeInput& in_;
  const Settings& settings_;
  MeasurementTable& out_;
  std::string draft_;  // corrected draft waiting for the next ordinary measurement
  bool series_ = false;
  bool afterCustomer_ = true;
  int valueStart_ = 1;
};

}  // namespace

bool HasTestSeries(std::span<const std::string> lines) {
  for (const auto& line : lines) {
    int pos = 1;
    if (LineTypeOf(line, pos) >= kSeries1) return true;
  }
  return false;
}

void DecodeDatabase(const DecodeInput& input, const Settings& settings, MeasurementTable& table) {
  table.GridRow = 0;
  table.TakeFormats(settings);
  table.LayOutHeadings(HasTestSeries(input.lines) ? HeadingLanguage::Italian : HeadingLanguage::English, false,
                       settings);
  Decoder decoder(input, settings, table);
  for (const auto& line : input.lines) decoder.Line(line);
}

}  // namespace zemat::family_a
