#include <gtest/gtest.h>

#include "support/simulators/simulated_instrument.h"

// The simulators' folders must exist, and the environment point at them, before the first port
// map is made.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new zemat::testing::SimulatorFolders);
  return RUN_ALL_TESTS();
}
