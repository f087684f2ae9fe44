#pragma once
// Decoding one family C measurement record ("R302" reply) into rows: pure text in, cells out.
// Test-series blocks are fetched through a callback, so the decoder never touches the port.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/family_c/columns.h"
#include "instruments/family_c/row_sink.h"
#include "instruments/reference_tables.h"

namespace zemat::family_c {

// What a record's cells depend on besides the record itself.
struct RecordContext {
  const InstrumentState& instrument;  // CustomerTable, StoredCustomers, SerialText, FuelCount, ModelCode
  bool extendedCustomers = false;     // customer name and three more customer columns
  int languageIndex = 0;              // column of the built-in fuel names, 0..4
  ColumnLayout columns;
};

// Fetches test-series block `number` ("R305" + number); nothing when the line failed. An empty
// fetcher counts as a failed line: the test series then shows only its average row.
using BlockFetcher = std::function<std::optional<std::string>(int number)>;

// Adds the record's rows to `sink` and returns how many rows it counts as prepared (the row, plus
// one for a test series with values). Unknown types, and corrected draft while that field is not
// selected, add nothing. Short or malformed records give empty cells, never a read outside the text.
int DecodeRecord(std::string_view reply, const RecordContext& context, RowSink& sink, const BlockFetcher& fetchBlock);

}  // namespace zemat::family_c
