// The GUI tests run in one QApplication on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_windows.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zemat::app::ApplyProgramLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
