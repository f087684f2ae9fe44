#pragma once
// The simulated "WL6100"/"WL9100": identity, counters, fuel names, customers, inspectors and a
// measurement memory with test-series blocks, answered over the family C command set at
// 115200 bit/s. The two erase commands empty the measurements and the customers.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "sim/family_c_records.h"
#include "sim/instrument_model.h"

namespace zemat::sim {

class FamilyCModel final : public InstrumentModel {
 public:
  struct Identity {
    std::string unit = "WL9100";
    std::string serial = "C-004711";
    std::string version = "V2.10";
    int modelNumber = 14;               // "R005": 12 and 14 deliver NOx data with test series
    std::string languageReply = "004";  // "R1400": language index 0..4 in the first three characters
    bool extendedCustomers = false;     // customer format in "R301"
    int extraRecords = 0;
  };

  FamilyCModel();
  explicit FamilyCModel(Identity identity);

  Identity identity;
  std::vector<std::string> fuelNames;  // "R402" / "R401nn"; 16 Italian names by default
  std::vector<family_c::Customer> customers;
  std::vector<family_c::Inspector> inspectors;
  std::vector<std::string> records;   // "R302" replies, index from 0
  std::map<int, std::string> blocks;  // "R305" replies by block number

  // True for the models that keep a NOx block before each sub-measurement block.
  bool DeliversNox() const { return identity.modelNumber == 12 || identity.modelNumber == 14; }

  // Stores records (the type-3 one with its blocks, numbered as this model keeps them).
  void AddHeaderOnly(const family_c::RecordHeader& header);
  void AddSingle(const family_c::RecordHeader& header, const family_c::Measurement& values);
  void AddDraft(const family_c::RecordHeader& header, family_c::Reading draftPa);
  // A test series: the average record, block B with the sub-measurements and, on NOx models,
  // block A with the factor and the sub-measurements' NO. Returns the record's block number.
  int AddTestSeries(family_c::RecordHeader header, const family_c::Measurement& average,
                    const std::array<family_c::SubMeasurement, 3>& subs, family_c::Reading noxFactor,
                    const std::array<family_c::Reading, 3>& subNo);

  std::optional<std::string> Answer(const std::string& line) override;
  int LineSpeed() const override { return 115200; }

  std::vector<std::string> received;  // every command line, in order

 private:
  std::optional<std::string> AnswerIndexed(const std::string& line);
  int nextBlock_ = 0;
};

}  // namespace zemat::sim
