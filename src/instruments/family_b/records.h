#pragma once
// Decoding of family B measurement records ("R302" replies) into rows of the measurement table.
// Pure: text in, cells out. A test series needs its follow-up block ("R305"), which the transfer
// reads before it decodes the record: FollowUpNumber says which one.
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "instruments/reference_tables.h"
#include "table/columns.h"
#include "table/measurement_table.h"

namespace zemat::family_b {

// What a record's cells depend on besides the record itself.
struct RecordDecoding {
  const Settings& settings;
  const InstrumentState& instrument;  // SerialText, FuelNames, FuelCount, CustomerTable, StoredCustomers
  bool plus = false;                  // the transfer's own "W3071" was answered "OK"
  ColumnLayout columns;               // where the selected fields stand
};

// The columns of a family B grid (no customer block).
ColumnLayout ColumnsOf(const Settings& settings);

// The customer prefix in front of a record: "nnnnn\" (Plus) or "nnnn\" (plain).
struct CustomerPrefix {
  bool present = false;
  int number = 0;   // as written, before any reduction
  int length = 0;   // characters to drop, separator included
};
CustomerPrefix ReadCustomerPrefix(std::string_view reply, bool plus);

// The number of the follow-up block a record needs (a test series that announces two or three
// tests keeps its third test and its mean there), or
// nothing when it needs none.
std::optional<int> FollowUpNumber(std::string_view reply, const RecordDecoding& decoding);

// How a record went into the table.
struct RecordRows {
  int rows = 0;        // rows added
  std::string unused;  // why a record that is not skipped on purpose gave no row ("" otherwise)
};

// Adds the rows of one record (test series: up to four, "Pr.1".."Pr.3" and "Med."), or nothing for
// a record that cannot be used (unknown type, a Plus reply without its prefix) or is not wanted (a
// draft record while the draft column is not selected). `followUp` is the block FollowUpNumber
// asked for, nothing when it was not read. The table's ValueColumn is left at the column base.
RecordRows DecodeRecord(std::string_view reply, const std::optional<std::string>& followUp,
                        const RecordDecoding& decoding, MeasurementTable& table);

}  // namespace zemat::family_b
