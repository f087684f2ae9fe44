#pragma once
// The window with its settings file, boxes and port probing replaced by recording fakes.
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_windows.h"

namespace zemat::app::testing {

struct ShownBox {
  BoxKind kind;
  QString title;
  QString text;
};

// Records every box; questions take their answers from `answers` (then "No").
class RecordingBoxes final : public MessageBoxes {
 public:
  bool Show(BoxKind kind, const QString& title, const QString& text) override;
  std::vector<ShownBox> shown;
  std::deque<bool> answers;
};

// An in-memory settings file that counts its writes.
class MemoryStore final : public SettingsStore {
 public:
  std::string DefaultPath(const std::string& programFolder) override { return programFolder + "zemat_it.ini"; }
  std::vector<std::string> Load(const std::string& path, Settings& settings) override;
  void Save(const std::string& path, const Settings& settings) override;
  void RestoreForm(const std::string& path, Settings& settings, WindowPlacement& placement) override;
  void SaveForm(const std::string& path, const Settings& settings, const WindowPlacement& placement) override;

  int saves = 0;      // SaveSettings calls, failed ones included
  int formSaves = 0;  // form storage writes
  bool failSave = false;
  bool failFormSave = false;
  std::optional<Settings> file;  // what the file holds; nothing: no file
  std::vector<std::string> loadWarnings;  // what loading the file reports
  std::vector<std::string> pathsUsed;
};

class WindowFixture {
 public:
  // `runner` replaces the instrument operations (empty: each one records its call and ends).
  explicit WindowFixture(OperationRunner runner = {}, MemoryStore* sharedStore = nullptr);
  ~WindowFixture();

  MainWindow& Main() { return windows->main; }
  QtDesk& Desk() { return windows->desk; }
  Station& Core() { return windows->station; }
  // Shows the window and lets its first-show steps run.
  void Show();

  QTemporaryDir folder;
  std::string settingsPath;
  MemoryStore ownStore;
  MemoryStore& store;
  RecordingBoxes boxes;
  std::vector<QUrl> openedUrls;
  bool urlsOpen = true;  // whether the desktop has a program for what the window opens
  int operationsRun = 0;
  std::unique_ptr<AppWindows> windows;
};

}  // namespace zemat::app::testing
