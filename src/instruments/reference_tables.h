#pragma once
// What an operation learns of the connected instrument: identity, memory counters and the
// reference tables read before the measurement records, which the record decoders look up.
#include <array>
#include <string>

namespace zemat {

// The customer fields the readouts show, by their number in a CustomerRecord.
namespace customer_field {
inline constexpr int Number = 0, Name = 1, Installation = 6, Intervention = 20, PlantCode = 21;
}

// 22 text fields; lengths as the instruments store them. Family B fills 0..19, family C 0, 1, 6, 20, 21.
struct CustomerRecord {
  static constexpr std::array<int, 22> kLengths = {16, 30, 30, 5, 25, 15, 16, 30, 30, 30, 5,
                                                   25, 30, 30, 30, 10, 30, 30, 30, 40, 16, 16};
  std::array<std::string, 22> fields;
  // Stores `text` cut to the field's length.
  void Set(int field, std::string_view text);
};

struct InspectorRecord {
  static constexpr std::array<int, 6> kLengths = {3, 30, 30, 5, 25, 15};
  std::array<std::string, 6> fields;
  void Set(int field, std::string_view text);
};

struct InstrumentState {
  static constexpr int kFuelSlots = 60;       // FuelNames, numbered from 1
  static constexpr int kFuelNameLength = 30;
  static constexpr int kCustomerSlots = 512;  // CustomerTable, numbered from 1
  static constexpr int kInspectorSlots = 16;  // InspectorTable, numbered from 1

  std::array<std::string, kFuelSlots + 1> FuelNames;  // slot 0 unused
  int FuelCount = 0;  // names read by the last readout (families B/C: at most 16)
  std::array<CustomerRecord, kCustomerSlots + 1> CustomerTable;
  int StoredCustomers = 0;
  std::array<InspectorRecord, kInspectorSlots + 1> InspectorTable;
  int StoredInspectors = 0;

  std::string UnitText;
  std::string SerialText;
  std::string VersionText;
  int MeasurementCount = 0;
  int CustomerCount = 0;
  int ExtraRecordCount = 0;
  int InspectorCount = 0;
  bool PlusProtocol = false;
  bool InfoFailed = false;
  int ModelCode = -1;  // family C: 4 for instruments with NOx test series, else -1

  // Stores a fuel name cut to 30 characters; slots outside 1..60 are ignored.
  void SetFuelName(int slot, std::string_view name);
};

}  // namespace zemat
