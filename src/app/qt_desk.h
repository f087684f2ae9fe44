#pragma once
// The Desk of the window program: the core's requests become boxes, labels, the popup, the
// export dialogs and the event loop of Qt.
#include <QPointer>
#include <memory>
#include <string>

#include "app/message_boxes.h"
#include "station/desk.h"

namespace zemat::app {

class CommLogWindow;
class EventWaiter;
class ExportProgressWindow;
class MainWindow;
class ProgressPopup;
class SelectionDialog;
class TickSource;

class QtDesk final : public Desk {
 public:
  explicit QtDesk(MessageBoxes& boxes);
  ~QtDesk() override;
  QtDesk(const QtDesk&) = delete;
  QtDesk& operator=(const QtDesk&) = delete;

  // The windows the desk shows things in; any of them may be missing (tests), and then what
  // belongs to it is skipped.
  void Attach(MainWindow* main, ProgressPopup* popup, CommLogWindow* commLog);
  void SetTickSource(TickSource* ticks);

  void ShowError(const std::string& message) override;
  void ShowInfo(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void ShowGeneralError(const std::string& message) override;

  void SetActivity(const std::string& text) override;
  // Counted: the hourglass stays until every SetBusy(true) has had its SetBusy(false).
  void SetBusy(bool busy) override;
  void SetLabel(Family page, ValueLabel label, const std::string& text) override;

  void ShowPopup(const std::string& title, bool withCancel) override;
  void SetPopupText(const std::string& text) override;
  void SetPopupRange(int count) override;
  void SetPopupPosition(int position) override;
  bool PopupCancelled() override;
  void HidePopup() override;

  bool RunExportSelection(ExportSelection& selection) override;
  std::optional<std::string> AskSaveFileName(const SaveRequest& request) override;
  void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                          int maximum) override;
  void SetExportProgress(int position) override;
  void HideExportProgress() override;
  bool SetClipboardText(const std::string& text) override;
  void OpenDocument(const std::string& path) override;
  void RestoreMainWindow() override;

  void ProcessMessages(WaitHandle input) override;

  // The communication log window: the exchanges append their lines here. Lines are
  // Windows-1252; the window keeps the newest 20000.
  void AppendCommLog(const std::string& line);
  bool CommLogVisible() const;

  int BusyDepth() const { return busy_; }
  // The window is closing during a read: every cancellable read stops as if its popup's cancel
  // button had been pressed, and stays stopped.
  void StopReads() { stopReads_ = true; }
  SelectionDialog& Selection();
  ExportProgressWindow& ExportProgress();

 private:
  MessageBoxes& boxes_;
  QPointer<MainWindow> main_;
  QPointer<ProgressPopup> popup_;
  QPointer<CommLogWindow> commLog_;
  std::unique_ptr<EventWaiter> waiter_;
  std::unique_ptr<SelectionDialog> selection_;
  std::unique_ptr<ExportProgressWindow> exportProgress_;
  int busy_ = 0;
  bool stopReads_ = false;
};

}  // namespace zemat::app
