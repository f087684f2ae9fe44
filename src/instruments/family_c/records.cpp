#include "instruments/family_c/records.h"

#include <array>
#include <optional>

#include "instruments/family_c/fuel_names.h"
#include "base/text_helpers.h"
#include "table/row_labels.h"
#include "instruments/value_field.h"
#include "table/catalogue.h"

namespace zemat::family_c {

namespace {

// Types 2 and 3. NO is only stored with the average of a test series (type 3).
constexpr std::array<ValueField, 14> kRecordValues = {{
    {field::TAir, 21, 4, 1, 10},      {field::TFlue, 28, 5, 1, 10},   {field::TBoiler, 77, 3, 0, 1},
    {field::O2, 33, 3, 1, 10},        {field::CO2, 51, 3, 1, 10},     {field::CO, 36, 5, 0, 1},
    {field::CO0, 41, 5, 0, 1},        {field::NO, 109, 5, 0, 1},      {field::Pressure, 71, 6, 2, 100},
    {field::Lambda, 67, 4, 2, 100},   {field::Qa, 54, 4, 1, 10},      {field::Eta, 58, 4, 1, 10},
    {field::FuelFlow, 103, 4, 1, 10}, {field::Soot, 89, 3, 1, 10},
}};

// Block B: three sub-measurements of 38 characters; positions are offsets from the group start.
constexpr int kGroupLength = 38;
constexpr std::array<ValueField, 8> kSubValues = {{
    {field::TFlue, 0, 5, 1, 10},
    {field::O2, 5, 3, 1, 10},
    {field::CO, 8, 5, 0, 1},
    {field::CO0, 13, 5, 0, 1},
    {field::CO2, 18, 3, 1, 10},
    {field::Qa, 21, 4, 1, 10},
    {field::Eta, 25, 4, 1, 10},
    {field::Lambda, 29, 4, 2, 100},
}};

// Block A (NOx data): the instrument's NO-to-NOx factor in hundredths, then NO of each sub-measurement.
constexpr int kFactorPosition = 74, kFactorWidth = 4;
constexpr int kSubNoPosition = 78, kSubNoWidth = 5;

constexpr int kHeaderLength = 14;  // the measurement part M starts at reply position 15
constexpr int kDraftPosition = 24, kDraftWidth = 6;
constexpr int kNoxModel = 4;
constexpr std::array<std::string_view, 3> kSubRowLabels = {row_label::Test1, row_label::Test2, row_label::Test3};

class RecordDecoder {
 public:
  RecordDecoder(std::string_view reply, const RecordContext& context, const std::map<int, std::string>& blocks,
                MeasurementTable& table)
      : reply_(reply), ctx_(context), cols_(context.columns), blocks_(blocks), table_(table) {}

  int Decode() {
    const int type = StrToIntLoose(M(1, 2));
    const int status = StrToIntLoose(M(3, 1));
    if (type != 1 && type != 2 && type != 3 && type != 18) return 0;
    if (type == 18 && !cols_.Selected(field::DraftCorr)) return 0;

    row_ = AddRow();
    int prepared = 1;
    WriteIdentity();
    const bool withValues = status == 1;
    switch (type) {
      case 2:
        if (withValues) WriteValues(false);
        break;
      case 3:
        SetCell(0, row_, std::string(row_label::Mean));
        if (withValues) {
          ++prepared;
          WriteValues(true);
          const int block = StrToIntLoose(Mid(reply_, 8, 4));
          if (block > 0) WriteTestSeries(block);
        }
        break;
      case 18:
        if (withValues) {
          SetCell(0, row_, std::string(row_label::DraftCorr));
          PlaceValue(cols_.Of(field::DraftCorr), M(kDraftPosition, kDraftWidth), 1, 10);
        }
        break;
      default:
        break;  // type 1: the identifying cells only
    }
    return prepared;
  }

 private:
  std::optional<std::string> Fetch(int number) const {
    const auto block = blocks_.find(number);
    if (block == blocks_.end()) return std::nullopt;
    return block->second;
  }

  int AddRow() {
    table_.AddRow();
    return table_.GridRow;
  }
  void SetCell(int col, int row, std::string text) { table_.grid.SetCell(col, row, std::move(text)); }
  // PlaceValue of the table advances its cursor before it writes into the current row.
  void PlaceValue(int col, std::string_view text, int decimals, double divisor) {
    table_.ValueColumn = col - 1;
    table_.PlaceValue(text, decimals, divisor);
  }

  std::string M(int position, int width) const { return Mid(reply_, position + kHeaderLength, width); }

  // Serial number, customer and date: only on the record's own row, never on sub-rows.
  void WriteIdentity() {
    const InstrumentState& inst = ctx_.instrument;
    if (cols_.Selected(field::DateTime)) SetCell(cols_.Of(field::DateTime), row_, table_.FormatDateTime10(M(4, 10), ctx_.dateFormatIndex));
    if (cols_.Selected(field::SerialNo)) SetCell(cols_.Of(field::SerialNo), row_, inst.SerialText);
    int customer = StrToIntLoose(Mid(reply_, 1, 4));
    // A slot that the last export did not fill (or that the table does not have) means no customer.
    if (customer > inst.StoredCustomers || customer > InstrumentState::kCustomerSlots) customer = 0;
    if (customer <= 0 || !cols_.Selected(field::CustomerNo)) return;
    const auto& fields = inst.CustomerTable[customer].fields;
    const int col = cols_.Of(field::CustomerNo);
    if (ctx_.extendedCustomers) {
      SetCell(col, row_, fields[customer_field::Name]);
      SetCell(col + 1, row_, fields[customer_field::Installation]);
      SetCell(col + 2, row_, fields[customer_field::Intervention]);
      SetCell(col + 3, row_, fields[customer_field::PlantCode]);
    } else {
      SetCell(col, row_, fields[customer_field::Number]);
    }
  }

  std::string FuelName() const {
    const int count = ctx_.instrument.FuelCount;
    const int fuel = static_cast<int>(ClampInt(StrToIntLoose(M(14, 2)), 0, count - 1));
    // The instrument may know a 16th fuel that the built-in table lacks: that cell stays empty.
    return BuiltInFuelName(fuel, ctx_.languageIndex);
  }

  // The values of a single measurement (type 2) or of the average of a test series (type 3).
  void WriteValues(bool average) {
    for (int entry = field::Fuel; entry <= field::OilDerivate; ++entry) {
      if (!cols_.Selected(entry)) continue;
      const int col = cols_.Of(entry);
      const ValueField* f = FindField(kRecordValues, entry);
      if (entry == field::Fuel) {
        SetCell(col, row_, FuelName());
      } else if (f && (entry != field::NO || average)) {
        PlaceValue(col, M(f->first, f->width), f->decimals, f->divisor);
      } else {
        SetCell(col, row_, "");  // no value of its own here (NOx of an average comes after the sub-rows)
      }
    }
  }

  void WriteTestSeries(int block) {
    // Instruments with NOx data keep block A just before block B.
    std::optional<std::string> blockA;
    if (ctx_.instrument.ModelCode == kNoxModel) {
      blockA = Fetch(block - 1);
      if (!blockA) return;
    }
    const std::optional<std::string> blockB = Fetch(blockA ? block : block - 1);
    if (!blockB) return;

    double factor = 0;
    if (blockA) {
      factor = StrToFloatLoose(Mid(*blockA, kFactorPosition, kFactorWidth));
      if (factor > 0.001) factor /= 100;
    }
    const std::string aText = blockA ? *blockA : std::string();

    for (int k = 1; k <= 3; ++k) {
      const int sub = AddRow();
      SetCell(0, sub, std::string(kSubRowLabels[k - 1]));
      const int start = 1 + kGroupLength * (k - 1);
      const std::string noText = Mid(aText, kSubNoPosition + kSubNoWidth * (k - 1), kSubNoWidth);
      for (int entry = field::Fuel; entry <= field::OilDerivate; ++entry) {
        if (!cols_.Selected(entry)) continue;
        const int col = cols_.Of(entry);
        if (const ValueField* f = FindField(kSubValues, entry)) {
          PlaceValue(col, Mid(*blockB, start + f->first, f->width), f->decimals, f->divisor);
        } else if (entry == field::NO) {
          PlaceValue(col, noText, 1, 1);
        } else if (entry == field::NOx) {
          const double no = StrToFloatLoose(noText);
          SetCell(col, sub, no > 0.001 ? FloatToStrDec(0, 0, no * factor) : " ");
        } else {
          SetCell(col, sub, "");
        }
      }
    }

    if (ctx_.instrument.ModelCode == kNoxModel && cols_.Selected(field::NO) && cols_.Selected(field::NOx)) {
      const std::string averageNo = table_.grid.Cell(cols_.Of(field::NO), row_);
      // A missing NO reading must not turn into a NOx of 0.
      if (HasNonBlank(averageNo))
        SetCell(cols_.Of(field::NOx), row_, FloatToStrDec(0, 0, StrToFloatLoose(averageNo) * factor));
    }
  }

  std::string_view reply_;
  const RecordContext& ctx_;
  const ColumnLayout& cols_;
  const std::map<int, std::string>& blocks_;
  MeasurementTable& table_;
  int row_ = 0;
};

}  // namespace

int DecodeRecord(std::string_view reply, const RecordContext& context, const std::map<int, std::string>& blocks,
                 MeasurementTable& table) {
  return RecordDecoder(reply, context, blocks, table).Decode();
}

bool KnownRecordType(std::string_view reply) {
  const int type = StrToIntLoose(Mid(reply, kHeaderLength + 1, 2));
  return type == 1 || type == 2 || type == 3 || type == 18;
}

std::vector<int> BlocksNeeded(std::string_view reply, const RecordContext& context) {
  const int type = StrToIntLoose(Mid(reply, kHeaderLength + 1, 2));
  const int status = StrToIntLoose(Mid(reply, kHeaderLength + 3, 1));
  const int block = StrToIntLoose(Mid(reply, 8, 4));
  if (type != 3 || status != 1 || block <= 0) return {};
  // Instruments with NOx data keep block A just before block B.
  if (context.instrument.ModelCode == kNoxModel) return {block - 1, block};
  return {block - 1};
}

}  // namespace zemat::family_c
