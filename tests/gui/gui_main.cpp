// The GUI tests run in one QApplication on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_windows.h"
#include "simulated_instrument.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zemat::app::ApplyProgramLook();
  ::testing::InitGoogleTest(&argc, argv);
  // Before any test makes a Station: the core reads the device folder once per process.
  ::testing::AddGlobalTestEnvironment(new zemat::app::testing::SimulatorFolders);
  return RUN_ALL_TESTS();
}
