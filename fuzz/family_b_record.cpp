// Family B: one record ("R302" reply) and the follow-up block ("R305") the transfer reads for it.
// Input lines: settings, instrument (support/instrument_line.h), the record, the block.
//
// Properties besides the sanitizers': the record's rows are the rows added to the grid, no cell
// lies beyond the grid's counts, and a record for which FollowUpNumber names no block decodes the
// same without the block (the decoder never uses a block the transfer did not read).
#include "instruments/family_b/records.h"
#include "support/fuzz_input.h"
#include "support/instrument_line.h"
#include "table/measurement_table.h"

namespace zemat::fuzz {
namespace {

struct Decoded {
  MeasurementTable table;
  family_b::RecordRows rows;
};

void Decode(std::string_view reply, const std::optional<std::string>& block, const family_b::RecordDecoding& d,
            Decoded& out) {
  out.table.TakeFormats(d.settings);
  out.table.LayOutHeadings(HeadingLanguage::Italian, false, d.settings);
  out.table.ValueColumn = d.columns.base;
  out.rows = family_b::DecodeRecord(reply, block, d, out.table);
}

}  // namespace
}  // namespace zemat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zemat;
  using namespace zemat::fuzz;
  std::string_view text = AsText(data, size);
  const Settings settings = SettingsFromLine(TakeLine(text));
  static InstrumentLine line;  // large: made once
  line = InstrumentLine{};
  ReadInstrumentLine(TakeLine(text), line);
  const std::string_view reply = TakeLine(text);
  const std::string block(TakeLine(text));

  const family_b::RecordDecoding decoding{settings, line.instrument, line.flag, family_b::ColumnsOf(settings)};
  const std::optional<int> followUp = family_b::FollowUpNumber(reply, decoding);

  Decoded withBlock;
  Decode(reply, block, decoding, withBlock);
  FUZZ_CHECK(withBlock.table.GridRow == withBlock.rows.rows, "the rows counted are the rows added");
  FUZZ_CHECK(NothingBeyondTheCounts(withBlock.table.grid), "every cell lies within the grid's counts");
  if (!followUp) {
    Decoded without;
    Decode(reply, std::nullopt, decoding, without);
    FUZZ_CHECK(SameCells(withBlock.table.grid, without.table.grid), "no block is used that was not asked for");
  }
  return 0;
}
