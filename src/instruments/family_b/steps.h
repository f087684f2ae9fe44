#pragma once
// The steps of the family B operations, in the order the buttons run them. Each takes the
// operation's Context; the session, the instrument state and the table live there.
#include <optional>
#include <string_view>

#include "instruments/family_b/context.h"
#include "instruments/family_b/records.h"
#include "instruments/operations.h"

namespace zemat::family_b {

// Identity, data format, memory counters and fuel count; fills the page's labels. False after a
// communication error (reported); InfoFailed is also set when no family B cable answered.
bool ReadInstrumentInfo(Context& c);

// Switches a Plus instrument and the port to 115200 bit/s ("Init Error" when the port refuses).
void LineSpeedChange(Context& c);
// The reference tables of a transfer. ReadFuelNames and ReadCustomers return false when a lost
// reply aborts the transfer; ReadInspectors runs to its end and leaves the error to the transfer.
bool ReadFuelNames(Context& c, TransferState& state);
bool ReadCustomers(Context& c, TransferState& state);
void ReadInspectors(Context& c, TransferState& state);

// The calendar moment of a record (the record proper, after its customer prefix).
struct RecordTime {
  int year, month, day, hour, minute;
};
// Characters 4-13 as YYMMDDhhmm, each part limited to its range; nothing for a day the month
// does not have (31 April, 29 February outside a leap year).
std::optional<RecordTime> RecordTimestamp(std::string_view record);
// The message of a record date that is no calendar date (Windows-1252).
inline constexpr std::string_view kImpossibleDateMessage = "Ung\xfcltiges Argument zum Codieren des Datums";

// Reads every record once and validates its date; false when the export must not go on.
bool CheckMeasurementData(Context& c);
// Reads the reference tables and every record into the table and hands it to the export engine.
Outcome TransferMeasurements(Context& c);

// The "Execute Export" button: empties the table, then info, check and transfer in a row.
Outcome ExecuteExport(Context& c);

}  // namespace zemat::family_b
