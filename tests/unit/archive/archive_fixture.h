#pragma once
// Readouts for the archive tests: one with cells and replies that would trip any careless
// encoding, and real family B readouts read from the simulated instrument (with customers, test
// series and every kind of record), plus a comparison that names the first difference.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive.h"
#include "support/golden.h"
#include "support/scoped_temp_dir.h"
#include "unit/family_b/operations_fixture.h"

namespace zemat::testing {

// Quotes, separators, the degree sign, line breaks, NUL and the code page's undefined bytes.
Readout HostileReadout();

// Equal in everything the archive keeps; the first difference fails the test with its place.
::testing::AssertionResult SameReadout(const Readout& actual, const Readout& expected);
::testing::AssertionResult SameGrid(const StringGrid& actual, const StringGrid& expected);

// The family B tests' simulated instrument, read the way "Execute Export" reads it.
class ArchiveTest : public family_b::FamilyBOperationsTest {
 protected:
  // A read of the simulated instrument's memory, dated `readAt`.
  Readout ReadInstrument(std::time_t readAt);
  std::unique_ptr<Archive> OpenArchive(const ArchiveOpenOptions& options = {});

  ScopedTempDir folder;
  std::string path = folder / "readouts.sqlite";
};

}  // namespace zemat::testing
