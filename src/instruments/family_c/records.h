#pragma once
// Decoding one family C measurement record ("R302" reply) into rows: pure text in, cells out.
// A test series needs its blocks ("R305"), which the export reads before it decodes the record:
// BlocksNeeded says which.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "table/columns.h"
#include "instruments/reference_tables.h"
#include "table/measurement_table.h"

namespace zemat::family_c {

// What a record's cells depend on besides the record itself.
struct RecordContext {
  const InstrumentState& instrument;  // CustomerTable, StoredCustomers, SerialText, FuelCount, ModelCode
  bool extendedCustomers = false;     // customer name and three more customer columns
  int languageIndex = 0;              // column of the built-in fuel names, 0..4
  ColumnLayout columns;
  int dateFormatIndex = 0;            // the user's date layout (Settings::DateFormatIndex)
};

// The test-series blocks a record needs, in the order they are read; a block that does not come
// makes the ones after it useless. Empty for every record but a test series with values.
std::vector<int> BlocksNeeded(std::string_view reply, const RecordContext& context);

// Adds the record's rows to `table` and returns how many rows it counts as prepared (the row, plus
// one for a test series with values). `blocks` holds the blocks read (number -> reply); without
// them a test series shows only its average row. Unknown types, and corrected draft while that
// field is not selected, add nothing. Short or malformed records give empty cells, never a read
// outside the text.
int DecodeRecord(std::string_view reply, const RecordContext& context, const std::map<int, std::string>& blocks,
                 MeasurementTable& table);

// True for the record types the program knows (1, 2, 3 and 18).
bool KnownRecordType(std::string_view reply);

}  // namespace zemat::family_c
