// The GUI tests run in one QApplication on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "app/app_windows.h"
#include "support/simulators/simulated_instrument.h"

namespace {
// QFileDialog writes its sidebar and last folder into QtProject.conf when it closes: into the
// simulators' temporary tree, never into the user's configuration.
class QtSettingsFolder final : public ::testing::Environment {
 public:
  void SetUp() override {
    const QString folder = QString::fromStdString(zemat::testing::SimulatorFolders::Root() + "/qt");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zemat::app::ApplyProgramLook();
  ::testing::InitGoogleTest(&argc, argv);
  // Before any test makes a Station: the core reads the device folder once per process.
  ::testing::AddGlobalTestEnvironment(new zemat::testing::SimulatorFolders);
  ::testing::AddGlobalTestEnvironment(new QtSettingsFolder);
  return RUN_ALL_TESTS();
}
