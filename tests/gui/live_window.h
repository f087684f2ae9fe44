#pragma once
// The program's window as it runs for a technician: the real core and its serial ports, the
// settings file (in a temporary folder), real message boxes and dialogs, answered by a script.
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/app_windows.h"
#include "dialog_answers.h"

namespace zemat::app::testing {

// The text of a settings file: the selected fields (catalogue indexes) and "key=value" lines of
// the section [Settings]. The family A port is COM33 (ttyUSB0), where its cable appears.
std::string SettingsFileText(std::initializer_list<int> fields, std::initializer_list<const char*> settings = {});

class LiveWindow {
 public:
  explicit LiveWindow(const std::string& settingsText = SettingsFileText({}));
  ~LiveWindow();

  MainWindow& Main() { return windows_->main; }
  QtDesk& Desk() { return windows_->desk; }
  AppWindows& Windows() { return *windows_; }
  FamilyPage& PageOf(Family page) { return windows_->main.FamilyPageOf(page); }
  // Shows the window and waits until its first-show step has probed the ports.
  void Show();
  // A file in this test's own folder.
  QString FilePath(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  DialogAnswers dialogs;

 private:
  FileSettingsStore store_;
  QtMessageBoxes boxes_;
  std::unique_ptr<AppWindows> windows_;
};

}  // namespace zemat::app::testing
