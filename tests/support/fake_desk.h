#pragma once
// A recording fake of the roles the export engine takes (messages, export dialogs, platform
// services): scripted answers for the questions and dialogs, and a log of everything shown, in
// order. Nothing blocks.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_services.h"
#include "base/user_messages.h"
#include "export/export_dialogs.h"

namespace zemat::testing {

class FakeDesk : public UserMessages, public ExportDialogs, public PlatformServices {
 public:
  // One entry per call that shows something, e.g. {"ShowError", "Communication error"}.
  struct Entry {
    std::string kind;
    std::string text;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> log;

  // Scripted answers; when a queue is empty the default answer is used.
  std::deque<bool> yesNoAnswers;
  bool defaultYesNo = false;
  // The format-selection dialog: the hook may change the selection; its result is the answer
  // (confirmed or cancelled). Without a hook the dialog is confirmed as it opened.
  std::function<bool(ExportSelection&)> onExportSelection;
  std::deque<std::optional<std::string>> saveNames;  // empty queue: the save dialog is cancelled
  bool clipboardAvailable = true;

  // State the calls leave behind.
  std::string clipboard;
  std::vector<std::string> openedDocuments;
  bool mainWindowRestored = false;
  std::vector<SaveRequest> saveDialogs;
  int exportSelections = 0;
  bool exportProgressVisible = false;
  std::vector<int> exportProgressPositions;
  int exportProgressMaximum = 0;

  // The texts of the log entries of one kind, in order.
  std::vector<std::string> Texts(const std::string& kind) const;

  void ShowError(const std::string& message) override;
  void ShowInfo(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void ShowGeneralError(const std::string& message) override;
  bool RunExportSelection(ExportSelection& selection) override;
  std::optional<std::string> AskSaveFileName(const SaveRequest& request) override;
  void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                          int maximum) override;
  void SetExportProgress(int position) override;
  void HideExportProgress() override;
  bool SetClipboardText(const std::string& text) override;
  void OpenDocument(const std::string& path) override;
  void RestoreMainWindow() override;
};

}  // namespace zemat::testing
