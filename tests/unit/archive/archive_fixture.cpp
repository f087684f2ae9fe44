/*
 * Builds the hostile readout, compares readouts and grids field by field with results that name
 * the first difference, and gives ArchiveTest its reads of the simulated family B instrument and
 * its archive at the fixture's path.
 */
#include "unit/archive/archive_fixture.h"

namespace zemat::testing {

Readout HostileReadout() {
  Readout r;
  r.family = Family::B;
  // Identity strings carry a separator, quotes and bytes outside ASCII; the six counters are
  // distinct small numbers.
  r.instrument = {"RZ470 Plus", "47\xB0" "0123;\"7\"", "V2.10\x81", 5, 2, 1, 3, 0, 0};
  // A fixed time, so the stored and loaded readouts compare exactly.
  r.readAt = 1796725380;  // 2026-12-08 around noon
  r.settings.FieldSelected.fill(false);
  // Only three fields are selected: 0, 9 and 23.
  r.settings.FieldSelected[0] = r.settings.FieldSelected[9] = r.settings.FieldSelected[23] = true;
  r.settings.DateFormatIndex = 2;
  r.settings.YearFormatIndex = 0;
  r.settings.DecimalDelimiterIndex = 1;
  r.settings.InsertHeadline = true;
  r.settings.InsertUnits = true;
  r.settings.TimeStamp = true;
  r.settings.NumberRows = false;
  r.settings.Vers23Protocol = true;
  // Twelve cells; the NUL cells use the length-taking constructor, since a plain literal would end
  // at the NUL.
  const std::string cells[] = {"",
                               "\"quoted\"",
                               "a;b;c,d",
                               "TA  / C\xB0",
                               "line\r\nbreak\ttab",
                               std::string("nul\0byte", 8),
                               "\x81\x8D\x8F\x90\x9D",
                               std::string(1000, 'x'),
                               "  7,5  ",
                               "'; DROP TABLE readouts; --",
                               "\xFF\xFE\x80",
                               "%_\\"};
  r.grid.SetColCount(4);
  r.grid.SetRowCount(4);
  int i = 0;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) r.grid.SetCell(col, row, cells[i++ % std::size(cells)]);
  // The first two replies differ only in their last flag; one text holds a NUL (nine bytes given
  // explicitly), one command is empty, one text is a lone carriage return.
  r.replies = {{"info", "R001", "RZ470 Plus", true, false},
               {"info", "R001", "RZ470 Plus", true, true},
               {"transfer", "R30200000", std::string("2;\xB0;\0;\"x\"", 9), true, true},
               {"transfer", "R30200001", "", false, true},
               {"transfer", "", "\r", true, true}};
  r.completeness.state = Completeness::State::Interrupted;
  r.completeness.read = 1;
  r.completeness.total = 2;
  // One undecodable entry has empty text.
  r.completeness.undecodable = {{1, "cut short: \"R302\" at 12\xB0"}, {0, ""}};
  return r;
}

::testing::AssertionResult SameGrid(const StringGrid& actual, const StringGrid& expected) {
  // The size is checked first, so the cell loop never reads outside actual.
  if (actual.ColCount() != expected.ColCount() || actual.RowCount() != expected.RowCount())
    return ::testing::AssertionFailure() << "size " << actual.ColCount() << "x" << actual.RowCount() << ", expected "
                                         << expected.ColCount() << "x" << expected.RowCount();
  for (int r = 0; r < expected.RowCount(); ++r)
    for (int c = 0; c < expected.ColCount(); ++c)
      if (actual.Cell(c, r) != expected.Cell(c, r))
        return ::testing::AssertionFailure() << "cell (" << c << ", " << r << "): "
                                             << ::testing::PrintToString(actual.Cell(c, r)) << ", expected "
                                             << ::testing::PrintToString(expected.Cell(c, r));
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameReadout(const Readout& a, const Readout& e) {
  // Groups are compared in a fixed order and the first one that differs is named.
  const auto differs = [](const char* what) { return ::testing::AssertionFailure() << what << " differs"; };
  if (a.family != e.family) return differs("family");
  const InstrumentIdentity &ai = a.instrument, &ei = e.instrument;
  if (ai.unit != ei.unit || ai.serialNumber != ei.serialNumber || ai.version != ei.version) return differs("identity");
  if (ai.records != ei.records || ai.customers != ei.customers || ai.extra != ei.extra ||
      ai.inspectors != ei.inspectors || ai.capacity != ei.capacity || ai.used != ei.used)
    return differs("counters");
  if (a.readAt != e.readAt) return differs("read time");
  const Settings &as = a.settings, &es = e.settings;
  if (as.FieldSelected != es.FieldSelected || as.DateFormatIndex != es.DateFormatIndex ||
      as.YearFormatIndex != es.YearFormatIndex || as.DecimalDelimiterIndex != es.DecimalDelimiterIndex ||
      as.InsertHeadline != es.InsertHeadline || as.InsertUnits != es.InsertUnits || as.TimeStamp != es.TimeStamp ||
      as.NumberRows != es.NumberRows || as.Vers23Protocol != es.Vers23Protocol)
    return differs("settings");
  // A grid failure is passed on as it is, with its cell detail.
  if (const auto grid = SameGrid(a.grid, e.grid); !grid) return grid;
  if (a.replies != e.replies) return differs("replies");
  const Completeness &ac = a.completeness, &ec = e.completeness;
  if (ac.state != ec.state || ac.read != ec.read || ac.total != ec.total || ac.undecodable != ec.undecodable)
    return differs("completeness");
  return ::testing::AssertionSuccess();
}

Readout ArchiveTest::ReadInstrument(std::time_t readAt) {
  // Connects with default FamilyBOptions only on first use; later calls read the same model again.
  // readAt is set after the export, and the member readout is returned by value.
  if (!model) Connect(sim::FamilyBOptions{});
  ExecuteExport();
  readout.readAt = readAt;
  return readout;
}

std::unique_ptr<Archive> ArchiveTest::OpenArchive(const ArchiveOpenOptions& options) {
  return Archive::Open(path, options);
}

}  // namespace zemat::testing
