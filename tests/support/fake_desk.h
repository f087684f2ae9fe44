#pragma once
// A recording Desk for tests: scripted answers for the questions and dialogs, and a log of
// everything shown, in order. Nothing blocks; ProcessMessages does nothing unless a test
// gives it a hook (for example one that advances a virtual clock).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "station/desk.h"

namespace zemat::testing {

class FakeDesk : public Desk {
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
  std::function<void(WaitHandle)> onProcessMessages;
  std::function<bool()> popupCancelled;  // default: never cancelled

  // State the calls leave behind.
  std::string clipboard;
  std::vector<std::string> openedDocuments;
  bool busy = false;
  int busyChanges = 0;
  bool mainWindowRestored = false;
  struct SaveDialog {
    std::string title, filter, defaultExtension, initialDir;
  };
  std::vector<SaveDialog> saveDialogs;
  int exportSelections = 0;
  bool exportProgressVisible = false;
  std::vector<int> exportProgressPositions;
  int exportProgressMaximum = 0;
  bool popupVisible = false;
  int popupRange = 0, popupPosition = 0;
  std::string activity;
  std::string labels[3][7];
  int processMessagesCalls = 0;

  // The texts of the log entries of one kind, in order.
  std::vector<std::string> Texts(const std::string& kind) const;

  void ShowError(const std::string& message) override;
  void ShowInfo(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void ShowGeneralError(const std::string& message) override;
  void SetActivity(const std::string& text) override;
  void SetBusy(bool busy) override;
  void SetLabel(Family page, ValueLabel label, const std::string& text) override;
  void ShowPopup(const std::string& title, bool withCancel) override;
  void SetPopupText(const std::string& text) override;
  void SetPopupRange(int count) override;
  void SetPopupPosition(int position) override;
  bool PopupCancelled() override;
  void HidePopup() override;
  bool RunExportSelection(ExportSelection& selection) override;
  std::optional<std::string> AskSaveFileName(const std::string& title, const std::string& filter,
                                             const std::string& defaultExtension,
                                             const std::string& initialDir) override;
  void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                          int maximum) override;
  void SetExportProgress(int position) override;
  void HideExportProgress() override;
  bool SetClipboardText(const std::string& text) override;
  void OpenDocument(const std::string& path) override;
  void RestoreMainWindow() override;
  void ProcessMessages(WaitHandle input) override;
};

}  // namespace zemat::testing
