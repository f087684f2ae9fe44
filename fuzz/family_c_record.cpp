// Family C: one record ("R302" reply) and test-series blocks ("R305"). Input lines: settings,
// instrument (support/instrument_line.h; its fourth character '1' selects the extended customer
// format, its fifth the fuel-name language '0'-'4'), the record, then "number<TAB>block" lines.
//
// Properties besides the sanitizers': no cell lies beyond the grid's counts, and the record decodes
// the same with only the blocks BlocksNeeded names (the decoder never uses a block the export did
// not read).
#include <map>

#include "instruments/family_c/records.h"
#include "support/fuzz_input.h"
#include "support/instrument_line.h"
#include "table/measurement_table.h"

namespace zemat::fuzz {
namespace {

void Decode(std::string_view reply, const family_c::RecordContext& context, const Settings& settings,
            const std::map<int, std::string>& blocks, MeasurementTable& table) {
  table.TakeFormats(settings);
  table.LayOutHeadings(HeadingLanguage::Italian, context.extendedCustomers, settings);
  family_c::DecodeRecord(reply, context, blocks, table);
}

}  // namespace
}  // namespace zemat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zemat;
  using namespace zemat::fuzz;
  std::string_view text = AsText(data, size);
  const Settings settings = SettingsFromLine(TakeLine(text));
  const std::string_view instrumentText = TakeLine(text);
  static InstrumentLine line;  // large: made once
  line = InstrumentLine{};
  ReadInstrumentLine(instrumentText, line);
  const bool extended = instrumentText.size() > 3 && instrumentText[3] == '1';
  const int language = instrumentText.size() > 4 ? instrumentText[4] - '0' : 0;
  const std::string_view reply = TakeLine(text);
  std::map<int, std::string> blocks;
  while (!text.empty()) {
    const std::string_view blockLine = TakeLine(text);
    const size_t tab = blockLine.find('\t');
    if (tab == std::string_view::npos || tab > 6) continue;
    int number = 0;
    for (char c : blockLine.substr(0, tab)) number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : number;
    blocks[number] = std::string(blockLine.substr(tab + 1));
  }

  const family_c::RecordContext context{line.instrument, extended, language,
                                        LayOutColumns(settings.FieldSelected, extended), settings.DateFormatIndex};
  MeasurementTable all;
  Decode(reply, context, settings, blocks, all);
  FUZZ_CHECK(NothingBeyondTheCounts(all.grid), "every cell lies within the grid's counts");

  std::map<int, std::string> asked;
  for (int number : family_c::BlocksNeeded(reply, context))
    if (const auto it = blocks.find(number); it != blocks.end()) asked.insert(*it);
  MeasurementTable onlyAsked;
  Decode(reply, context, settings, asked, onlyAsked);
  FUZZ_CHECK(SameCells(all.grid, onlyAsked.grid), "no block is used that was not asked for");
  return 0;
}
