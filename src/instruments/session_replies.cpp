/*
 * Parses the short replies that families B and C share: counters and inspectors by fixed character
 * positions, the fuel table by ';'-separated fields. StoreCommonReply picks the parser by the
 * command text and writes the result into the instrument state.
 */
#include "instruments/session_replies.h"

#include "base/text_helpers.h"

namespace zemat {

namespace {
// Characters are counted from 1, as the header gives them: (6, 5) reads characters 6-10.
int Number(std::string_view reply, int first, int count) { return StrToIntLoose(Mid(reply, first, count)); }
}  // namespace

MemoryCounters ParseMemoryCounters(std::string_view reply) {
  MemoryCounters c;
  c.measurements = Number(reply, 1, 5);
  c.customers = Number(reply, 6, 5);
  c.extra = Number(reply, 11, 5);
  c.inspectors = Number(reply, 16, 5);
  // Only a number above 0 sets the flag; blanks or garbage read as 0 and leave it false.
  c.extendedCustomers = Number(reply, 21, 2) > 0;
  return c;
}

void StoreMemoryCounters(InstrumentState& instrument, const MemoryCounters& counters) {
  instrument.MeasurementCount = counters.measurements;
  instrument.CustomerCount = counters.customers;
  instrument.ExtraRecordCount = counters.extra;
  instrument.InspectorCount = counters.inspectors;
}

int FuelCountFromReply(std::string_view reply) {
  int pos = 1;
  // A first field of "20" gives 16 and one of "-3" gives 0.
  return static_cast<int>(ClampInt(StrToIntLoose(NextField(reply, pos, FieldEnd::FamilyBC)), 0, 16));
}

std::string FuelNameFromReply(std::string_view reply) {
  int pos = 1;
  NextField(reply, pos, FieldEnd::FamilyBC);  // fuel number
  NextField(reply, pos, FieldEnd::FamilyBC);  // instrument's fuel code
  return NextField(reply, pos, FieldEnd::FamilyBC);
}

void StoreInspector(InspectorRecord& inspector, std::string_view reply) {
  struct Slice {
    int first, count;
  };
  static constexpr Slice kSlices[] = {{1, 3}, {4, 30}, {34, 30}, {64, 5}, {69, 25}, {94, 15}};
  for (int field = 0; field < 6; ++field)
    inspector.Set(field, TrimBlanks(Mid(reply, kSlices[field].first, kSlices[field].count)));
}

void StoreInspectors(InstrumentState& instrument, const std::map<int, std::string>& replies) {
  instrument.StoredInspectors = 0;
  for (int j = 0; j < InstrumentState::kInspectorSlots; ++j) {
    const auto it = replies.find(j);
    // The table ends at the first missing number: replies for 0, 1 and 3 fill slots 1 and 2 only,
    // and StoredInspectors is 2.
    if (it == replies.end()) return;
    StoreInspector(instrument.InspectorTable[static_cast<size_t>(j) + 1], it->second);
    instrument.StoredInspectors = j + 1;
  }
}

bool StoreCommonReply(InstrumentState& instrument, const std::string& command, const std::string& reply) {
  if (command == "R004") {
    instrument.SerialText = reply;
  } else if (command == "R002") {
    instrument.VersionText = reply;
  } else if (command == "R402") {
    instrument.FuelCount = FuelCountFromReply(reply);
  } else if (command.size() == 6 && command.compare(0, 4, "R401") == 0) {
    instrument.SetFuelName(StrToIntLoose(command.substr(4)), FuelNameFromReply(reply));
  } else if (command == "R301") {
    StoreMemoryCounters(instrument, ParseMemoryCounters(reply));
  } else {
    return false;
  }
  return true;
}

}  // namespace zemat
