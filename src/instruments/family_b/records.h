#pragma once
// Decoding of family B measurement records ("R302" replies) into rows of the measurement table.
// Text in, cells out: the only instrument traffic, the follow-up block of a test series, goes
// through a callback so that the decoder runs without a port.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/reference_tables.h"
#include "shell/settings.h"
#include "table/measurement_table.h"

namespace zemat::family_b {

// What a transfer keeps while it fills the table.
struct TransferState {
  bool Plus = false;        // the transfer's own "W3071" was answered "OK"
  int ColumnBase = 0;       // selected entries among 0, 1 and 2: the first value column follows them
  int PreparedRows = 0;     // rows the decoder has added
  int ProgressCounter = 0;  // position of the progress popup
};

// Fetches the follow-up block of test series `number` ("R305" + number padded with blanks);
// nothing when the instrument did not answer.
using FollowUpFetch = std::function<std::optional<std::string>(int number)>;

struct RecordSink {
  MeasurementTable& table;
  const Settings& settings;
  const InstrumentState& instrument;  // SerialText, FuelNames, FuelCount, CustomerTable, StoredCustomers
  TransferState& state;
  FollowUpFetch fetchFollowUp;
};

// The customer prefix in front of a record: "nnnnn\" (Plus) or "nnnn\" (plain).
struct CustomerPrefix {
  bool present = false;
  int number = 0;   // as written, before any reduction
  int length = 0;   // characters to drop, separator included
};
CustomerPrefix ReadCustomerPrefix(std::string_view reply, bool plus);

// Adds the rows of one record (test series: up to four, "Pr.1".."Pr.3" and "Med."), or nothing for
// a record that cannot be used (unknown type, a Plus reply without its prefix, a draft record
// while the draft column is not selected).
void DecodeRecord(std::string_view reply, RecordSink& sink);

}  // namespace zemat::family_b
