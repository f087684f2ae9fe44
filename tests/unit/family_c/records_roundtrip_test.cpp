// Records made by the simulator's builder from readings in physical units, read back by the
// decoder: the two were written from the layouts separately, so agreement here means both read
// the layouts the same way.
#include <gtest/gtest.h>

#include "probed_table.h"
#include "instruments/family_c/records.h"
#include "sim/family_c_model.h"
#include "table/catalogue.h"
#include "unit/sim/family_c_typical_measurement.h"

namespace zemat::family_c {
namespace {

using namespace zemat::sim::family_c;
using testing::ProbedTable;
using zemat::testing::TypicalFamilyCMeasurement;

class FamilyCRoundTrip : public ::testing::Test {
 protected:
  // Feeds every simulated record through the decoder. For each block that BlocksNeeded names, it
  // asks the model with the number right-aligned in five characters (block 1 is "R305    1").
  // Blocks the model does not answer are left out of the map.
  void Run(sim::FamilyCModel& model) {
    // Code 4 for a model that delivers NOx and −1 otherwise, the same split the info sequence
    // makes for models 14 and 13.
    inst.ModelCode = model.DeliversNox() ? 4 : -1;
    inst.FuelCount = 16;
    inst.SerialText = "S";
    selected.fill(true);
    // kDateAsIs leaves dates unformatted, and all 24 columns are selected so every entry can be
    // checked.
    const RecordContext context{inst, false, 1, LayOutColumns(selected, false), ProbedTable::kDateAsIs};
    for (const std::string& record : model.records) {
      std::map<int, std::string> blocks;
      for (int n : BlocksNeeded(record, context)) {
        std::string number = std::to_string(n);
        if (auto block = model.Answer("R305" + std::string(5 - number.size(), ' ') + number)) blocks[n] = *block;
      }
      DecodeRecord(record, context, blocks, sink.table);
    }
  }
  std::string At(int entry, int row) const { return sink.Cell(LayOutColumns(selected, false).Of(entry), row); }

  InstrumentState inst;
  ProbedTable sink;
  std::array<bool, 24> selected{};
};

TEST_F(FamilyCRoundTrip, SingleMeasurementReadsBackItsReadings) {
  sim::FamilyCModel model;
  RecordHeader h;
  h.fuel = 1;
  model.AddSingle(h, TypicalFamilyCMeasurement());
  Run(model);
  const std::pair<int, const char*> expected[] = {
      {field::Fuel, "Natural gas      "}, {field::TAir, "21,5"}, {field::TFlue, "180,4"}, {field::TBoiler, "65"},
      {field::O2, "4,5"},     {field::CO2, "11,2"},     {field::CO, "12"},   {field::CO0, "15"},
      {field::NO, ""},        {field::Pressure, "-0,12"}, {field::Lambda, "1,27"}, {field::Qa, "6,5"},
      {field::Eta, "93,5"},   {field::FuelFlow, "1,2"}, {field::Soot, "1,0"},
  };
  for (const auto& [entry, text] : expected) EXPECT_EQ(At(entry, 1), text) << "entry " << entry;
}

// Rows: the single record is row 1, the test series average is row 2, and sub-measurements are
// rows 3..5. Sub NOx is NO × 1.05: 40 gives 42, 38 gives 39.9 shown as "40", and a missing NO
// leaves NO "" and NOx " ".
TEST_F(FamilyCRoundTrip, TestSeriesOfANoxModelReadsBackSubMeasurementsAndNox) {
  sim::FamilyCModel model;  // model 14
  model.AddSingle({}, TypicalFamilyCMeasurement());
  std::array<SubMeasurement, 3> subs{};
  for (int k = 0; k < 3; ++k) {
    subs[k].flueTemp = 180.0 + k;
    subs[k].o2 = 4.0 + k / 10.0;
    subs[k].co = 10 + k;
    subs[k].co0 = 20 + k;
    subs[k].co2 = 11.0;
    subs[k].qa = 6.0;
    subs[k].eta = 94.0;
    subs[k].lambda = 1.2 + k / 100.0;
  }
  model.AddTestSeries({}, TypicalFamilyCMeasurement(), subs, 1.05, {40.0, 38.0, std::nullopt});
  Run(model);
  ASSERT_EQ(sink.LastRow(), 5);
  EXPECT_EQ(sink.Cell(0, 2), "Med.");
  EXPECT_EQ(At(field::NO, 2), "40");
  EXPECT_EQ(At(field::NOx, 2), "42");
  const char* flue[] = {"180,0", "181,0", "182,0"};
  const char* lambda[] = {"1,20", "1,21", "1,22"};
  const char* no[] = {"40,0", "38,0", ""};
  const char* nox[] = {"42", "40", " "};  // 38 x 1.05 = 39.9
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(sink.Cell(0, 3 + k), "Pr." + std::to_string(k + 1));
    EXPECT_EQ(At(field::TFlue, 3 + k), flue[k]);
    EXPECT_EQ(At(field::Lambda, 3 + k), lambda[k]);
    EXPECT_EQ(At(field::NO, 3 + k), no[k]);
    EXPECT_EQ(At(field::NOx, 3 + k), nox[k]);
  }
}

// For model 13 the sub-rows carry no NO and NOx stays " ". Two series give rows 1..8, and CO 33 on
// row 8 shows the second record is read at the same positions as the first.
TEST_F(FamilyCRoundTrip, TestSeriesOfAnotherModelHasSubMeasurementsWithoutNo) {
  sim::FamilyCModel::Identity id;
  id.modelNumber = 13;
  sim::FamilyCModel model(id);
  std::array<SubMeasurement, 3> subs{};
  subs[2].co = 33;
  model.AddTestSeries({}, TypicalFamilyCMeasurement(), subs, 1.05, {40.0, 38.0, 1.0});
  model.AddTestSeries({}, TypicalFamilyCMeasurement(), subs, 1.05, {40.0, 38.0, 1.0});
  Run(model);
  ASSERT_EQ(sink.LastRow(), 8);
  EXPECT_EQ(At(field::CO, 4), "33");
  EXPECT_EQ(At(field::CO, 8), "33");
  EXPECT_EQ(At(field::NO, 4), "");
  EXPECT_EQ(At(field::NOx, 4), " ");
}

TEST_F(FamilyCRoundTrip, CorrectedDraftReadsBack) {
  sim::FamilyCModel model;
  model.AddDraft({}, -4.7);
  Run(model);
  EXPECT_EQ(sink.Cell(0, 1), "Tir.corr.");
  // A negative draft keeps its sign through encoding and decoding.
  EXPECT_EQ(At(field::DraftCorr, 1), "-4,7");
}

}  // namespace
}  // namespace zemat::family_c
