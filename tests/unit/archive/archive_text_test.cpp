// The archive's encodings: grids as blobs, instrument texts as UTF-8, each giving back every byte
// and refusing what it did not write.
#include <gtest/gtest.h>

#include "archive/archive_text.h"
#include "archive/grid_blob.h"
#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

TEST(GridBlob, GivesBackEveryCellAndRefusesWhatItDidNotWrite) {
  const Readout hostile = HostileReadout();
  const std::string blob = EncodeGrid(hostile.grid);
  const std::optional<StringGrid> back = DecodeGrid(blob);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameGrid(*back, hostile.grid));

  StringGrid empty;  // the heading row and its empty column, as before any readout
  ASSERT_TRUE(DecodeGrid(EncodeGrid(empty)));
  EXPECT_TRUE(SameGrid(*DecodeGrid(EncodeGrid(empty)), empty));

  const std::string damaged[] = {
      "",
      blob.substr(0, blob.size() - 1),   // cut short
      blob + "x",                        // something after the last cell
      std::string("\xFF\xFF\xFF\xFF\x7F\x02", 6),  // an absurd column count
      std::string(11, '\xFF'),           // a count that never ends
  };
  for (const std::string& bad : damaged) EXPECT_FALSE(DecodeGrid(bad)) << ::testing::PrintToString(bad);
}

TEST(StoredText, EveryByteComesBackAndTheStoredFormIsUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string stored = TextToStored(all);
  EXPECT_EQ(StoredToText(stored), all);
  EXPECT_EQ(TextToStored("C\xB0 \x80"), "C\xC2\xB0 \xE2\x82\xAC");
  EXPECT_EQ(StoredToText("\xE2\x82\xAC \xC3\xA4 \xF0\x9F\x94\xA5 \xC3"), "\x80 \xE4 ? ?");
}

TEST(StoredText, FamiliesAndStatesHaveTheirWords) {
  for (Family f : {Family::A, Family::B, Family::C}) EXPECT_EQ(FamilyFromWord(FamilyWord(f)), f);
  using State = Completeness::State;
  for (State s : {State::Complete, State::Cancelled, State::Interrupted, State::Failed})
    EXPECT_EQ(StateFromName(StateName(s)), s);
  EXPECT_FALSE(StateFromName("half"));
  ArchiveEntry e;
  EXPECT_EQ(StateWord(e), "complete");
  e.undecodable = 1;
  EXPECT_EQ(StateWord(e), "incomplete");
  e.state = State::Cancelled;
  EXPECT_EQ(StateWord(e), "cancelled");
}

}  // namespace
}  // namespace zemat::testing
