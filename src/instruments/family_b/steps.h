#pragma once
// The steps of the family B operations, in the order the buttons run them. Each works on the
// operation's SessionContext: the session, what was learnt of the instrument, the transcript.
#include <optional>
#include <string_view>

#include "instruments/session_steps.h"

namespace zemat::family_b {

// Identity, data format, memory counters and fuel count; fills the page's labels. False after a
// communication error (reported); InfoFailed is also set when no family B cable answered.
bool ReadInstrumentInfo(SessionContext& c);

// Switches a Plus instrument and the port to 115200 bit/s ("Init Error" when the port refuses).
void LineSpeedChange(SessionContext& c);
// The reference tables of a transfer. ReadFuelNames and ReadCustomers return false when a lost
// reply aborts the transfer; ReadInspectors runs to its end and leaves the error to the transfer.
bool ReadFuelNames(SessionContext& c, ProgressCount& progress);
bool ReadCustomers(SessionContext& c, ProgressCount& progress, bool plus);
void ReadInspectors(SessionContext& c, ProgressCount& progress);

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
bool CheckMeasurementData(SessionContext& c);

// The transfer: the reference tables and every record, decoded into `readout`'s grid.
void TransferMeasurements(SessionContext& c, Readout& readout);

// "Execute Export" up to the document: info, check and transfer in a row, every reply kept in
// `readout`. A read that failed has told the user and says so in the readout's completeness.
void ReadExport(SessionContext& c, Readout& readout);

}  // namespace zemat::family_b
