#pragma once
// What the fuzz targets share: reading the settings, a readout's replies and a grid out of the
// fuzzer's bytes (text layouts a person can read and write, so that the seed corpora stay
// readable), and the check that ends a run when a property does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "table/grid.h"
#include "table/readout.h"

namespace zemat::fuzz {

// A property that does not hold is a finding: say which and stop, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                              \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "property violated: %s (%s:%d)\n", what, __FILE__, __LINE__); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text up to the next LF (without it); `text` moves past the LF. The whole rest without one.
std::string_view TakeLine(std::string_view& text);

// One settings line: the 24 field flags ('1' selects; anything else does not), then one character
// each for the date layout ('0'-'4'; anything else: no item chosen), the year format, the decimal
// delimiter ('0' or '1'; else no item chosen) and the units row ('1'). Missing characters leave
// the defaults.
Settings SettingsFromLine(std::string_view line);

// A readout as the fuzz targets take it: the settings line, then one reply per line,
// "step<TAB>command<TAB>flags<TAB>reply": flags "1" answered, "0" not, a second "0" for the first
// of a command asked twice, which does not count; the reply is the rest of the line.
struct ReadoutInput {
  Settings settings;
  std::vector<RawReply> replies;
};
ReadoutInput ParseReadout(std::string_view text);
// The same layout, written (the seed maker writes transcripts with it).
std::string FormatReadout(const Settings& settings, const std::vector<RawReply>& replies);
std::string FormatSettingsLine(const Settings& settings);

// A grid: rows separated by 0x1E, cells by 0x1F (bytes no export format gives a meaning), so that
// cells may hold anything else, CR, LF and quotes included. Row 0 holds the captions.
inline constexpr char kRowSeparator = '\x1e';
inline constexpr char kCellSeparator = '\x1f';
std::vector<std::vector<std::string>> ParseGridRows(std::string_view text);
// FillGrid is the export tests' own (unit/export/grid_engine_setup.h).

// Cells of two grids within their counts are equal, and so are the counts.
bool SameCells(const StringGrid& a, const StringGrid& b);
// Nothing stands outside the counts near their edge: such a cell would never reach a document.
bool NothingBeyondTheCounts(const StringGrid& grid);

}  // namespace zemat::fuzz
