#include <gtest/gtest.h>

#include "support/sim_fixture.h"

// The fixture tree must exist, and the environment point at it, before the first port map is made.
int main(int argc, char** argv) {
  zemat::integration::CreateFixtureTree();
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  zemat::integration::RemoveFixtureTree();
  return status;
}
