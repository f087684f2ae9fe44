#pragma once
// The simulated "RZ470" (plain or Plus): answers the family B command set from a memory of
// measurement records, customers, inspectors and fuel names, which the erase commands empty.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sim/family_b_records.h"
#include "sim/instrument_model.h"

namespace zemat::sim {

struct FamilyBOptions {
  bool plus = false;           // answers "W3071" with "OK" and switches to 115200 bit/s on "W9521"
  int recordCount = 5;         // sample records, cycling through types 2, 3 (three tests), 1, 9, 3 (two tests)
  bool impossibleDate = false; // the last sample record is dated 31 April
  int customerCount = 2;
  int inspectorCount = 2;
  int fuelCount = 5;           // names reported by "R402" (may exceed the program's 16)
  int extraRecords = 0;        // third counter of "R301"
  std::string unit;            // "R001"; empty: "RZ470" or "RZ470 Plus"
  std::string serial = "47012345";
  std::string version = "V2.10";
};

// A stored measurement: one of the record types, or a raw reply for malformed records.
using FamilyBRecord = std::variant<family_b::SingleMeasurement, family_b::TestSeries, family_b::DraftRecord, std::string>;

struct FamilyBStoredRecord {
  int customer = 0;  // number in the prefix (0: none); a Plus instrument may set bits above 12
  FamilyBRecord record;
};

class FamilyBModel final : public InstrumentModel {
 public:
  explicit FamilyBModel(const FamilyBOptions& options = {});

  std::optional<std::string> Answer(const std::string& line) override;
  int LineSpeed() const override { return speed_; }
  // The instrument falls back to its starting speed when the cable's port is closed.
  void PortClosed() override { speed_ = kStartSpeed; }

  bool Plus() const { return options_.plus; }

  // The instrument's memory; tests may change it directly.
  std::vector<FamilyBStoredRecord> records;
  std::vector<family_b::Customer> customers;
  std::vector<family_b::Inspector> inspectors;
  std::vector<std::string> fuels;  // name of fuel 1, 2, ...
  int extraRecords = 0;

  // The reply line of a stored record (customer prefix included).
  std::string RecordReply(size_t index) const;

  static constexpr int kStartSpeed = 9600;
  static constexpr int kPlusSpeed = 115200;

 private:
  std::optional<std::string> AnswerIndexed(const std::string& line) const;
  FamilyBOptions options_;
  int speed_ = kStartSpeed;
};

// The sample memory the options describe: records of every type with varying values.
std::vector<FamilyBStoredRecord> SampleRecords(const FamilyBOptions& options);

std::unique_ptr<InstrumentModel> MakeFamilyBModel(const FamilyBOptions& options);

}  // namespace zemat::sim
