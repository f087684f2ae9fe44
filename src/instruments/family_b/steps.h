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
// True when the date of a "R302" reply can be formed: the customer prefix of the protocol is
// dropped first (a reply without its separator is checked whole).
bool RecordDateCanBeFormed(std::string_view reply, bool plusProtocol);
// The message of a record date that is no calendar date (Windows-1252).
inline constexpr std::string_view kImpossibleDateMessage = "Ung\xfcltiges Argument zum Codieren des Datums";

// Reads every record once and validates its date; false when the export must not go on.
bool CheckMeasurementData(SessionContext& c);

// Whether the transfer itself checks each record's date as it reads it (the fast Plus export,
// which has no check pass before it).
enum class DateCheck { BeforeTransfer, WhileReading };
// The transfer: the reference tables and every record, decoded into `readout`'s grid. With
// DateCheck::WhileReading a record whose date cannot be formed stops the read there: the popup
// and the port are closed, the general error box shows kImpossibleDateMessage and the readout
// is Failed with nothing read (no document), as when the check pass stops the export.
void TransferMeasurements(SessionContext& c, Readout& readout, DateCheck check = DateCheck::BeforeTransfer);

// "Execute Export" up to the document: info, check and transfer in a row, every reply kept in
// `readout`; with the settings' FastPlusExport info and a transfer that checks the dates as it
// reads. A read that failed has told the user and says so in the readout's completeness.
void ReadExport(SessionContext& c, Readout& readout);

}  // namespace zemat::family_b
