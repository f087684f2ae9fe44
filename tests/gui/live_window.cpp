/*
 * Writes the given settings text into the test's temporary folder and builds the real windows over
 * it, with a file-backed store and real message boxes. Show then displays the main window and
 * waits until its ports have been probed.
 */
#include "live_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

namespace zemat::app::testing {

std::string SettingsFileText(std::initializer_list<int> fields, std::initializer_list<const char*> settings) {
  std::string text = "[FIELDS]\n";
  // Field indexes are padded to two digits, so field 7 gives FIELD07=1 and field 12 gives
  // FIELD12=1.
  for (int field : fields) text += "FIELD" + std::string(field < 10 ? "0" : "") + std::to_string(field) + "=1\n";
  text += "[Settings]\nComport=33\n";
  for (const char* line : settings) text += std::string(line) + "\n";
  return text;
}

LiveWindow::LiveWindow(const std::string& settingsText) {
  const std::string settingsPath = folder.filePath(QStringLiteral("zemat_it.ini")).toStdString();
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before AppWindows is built.
  std::ofstream(settingsPath, std::ios::binary) << settingsText;
  AppSetup setup;
  setup.boxes = &boxes_;
  setup.window.store = &store_;
  setup.window.settingsPath = settingsPath;
  windows_ = std::make_unique<AppWindows>(std::move(setup));
  // The boxes get their parent through a callback because the main window exists only inside
  // windows_.
  boxes_.SetParent([this] { return static_cast<QWidget*>(&windows_->main); });
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::Show() {
  Main().show();
  // The cable label reads "---" until the first-show step has probed the ports; qWaitFor keeps the
  // event loop running until then or until it times out.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Main().Ports().CableLabel != "---"; }))
      << "the window did not probe its ports";
}

}  // namespace zemat::app::testing
