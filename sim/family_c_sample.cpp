/*
 * Fills a FamilyCModel with three fixed customers, two inspectors and the requested number of
 * records, whose values vary with their position. Everything is added to what the model already
 * holds.
 */
#include "sim/family_c_sample.h"

#include <string>

namespace zemat::sim::family_c {

namespace {

Measurement SampleValues(int k) {
  Measurement m;
  m.airTemp = 18.5 + k;
  m.flueTemp = 142.3 + 2 * k;
  m.boilerTemp = 61;
  m.o2 = 5.2 + 0.1 * k;
  m.co2 = 9.6;
  m.co = 12 + k;
  m.co0 = 15 + k;
  m.no = 25;
  m.pressure = -0.12;
  m.lambda = 1.33;
  m.qa = 7.1;
  m.eta = 92.9;
  m.fuelFlow = 2.5;
  m.soot = 0.5;
  return m;
}

SubMeasurement SampleSub(int k) {
  SubMeasurement s;
  s.flueTemp = 140.0 + k;
  s.o2 = 5.0 + 0.2 * k;
  s.co = 10 + k;
  s.co0 = 13 + k;
  s.co2 = 9.7;
  s.qa = 7.0;
  s.eta = 93.0;
  s.lambda = 1.31;
  return s;
}

}  // namespace

void AddSampleMemory(FamilyCModel& model, int records) {
  for (int i = 1; i <= 3; ++i) {
    Customer c;
    c.number = "C" + std::to_string(1000 + i);
    c.name = "Cliente " + std::to_string(i);
    c.installation = "INST-" + std::to_string(i);
    c.intervention = "INT-" + std::to_string(i);
    c.plantCode = "PLANT" + std::to_string(i);
    model.customers.push_back(c);
  }
  model.inspectors.push_back({"001", "Mario Rossi", "Termotecnica Srl", "39100", "Bolzano", "0471 111111"});
  model.inspectors.push_back({"002", "Anna Bianchi", "Calore Spa", "38122", "Trento", "0461 222222"});

  // k % 4 picks the type: 0 single, 1 test series (NOx factor 1.05, NO 24-26), 2 draft of -12.5
  // Pa, 3 header only. Example: k = 5 gives customer slot 3, inspector 2, fuel 0, date
  // "2612091503" and a test series.
  for (int k = 0; k < records; ++k) {
    RecordHeader header;
    header.customerIndex = 1 + k % 3;
    header.inspector = 1 + k % 2;
    header.fuel = k % 5;
    // Only days 08 and 09 and hours 10-19 occur.
    header.packedDate = "26120" + std::to_string(8 + k % 2) + "1" + std::to_string(k % 10) + "03";
    switch (k % 4) {
      case 0: model.AddSingle(header, SampleValues(k)); break;
      case 1:
        model.AddTestSeries(header, SampleValues(k), {SampleSub(1), SampleSub(2), SampleSub(3)}, 1.05,
                            {24.0, 25.0, 26.0});
        break;
      case 2: model.AddDraft(header, -12.5); break;
      default: model.AddHeaderOnly(header); break;
    }
  }
}

}  // namespace zemat::sim::family_c
