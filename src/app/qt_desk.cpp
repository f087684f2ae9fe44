/*
 * Carries out the core's Desk requests with Qt widgets. Text from the core arrives as Windows-1252
 * and is converted with FromCp1252 before it reaches any widget; paths go out through
 * FromLocalPath and come back through ToLocalPath. The windows are attached after construction and
 * held as QPointer, so each call checks its window and does nothing once that window is missing or
 * destroyed. The selection dialog and the export progress window are made on first use and owned
 * here. Waiting for events is handed to the EventWaiter made in the constructor.
 */
#include "app/qt_desk.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "app/comm_log_window.h"
#include "app/event_waiter.h"
#include "app/export_progress.h"
#include "app/file_filter.h"
#include "app/main_window.h"
#include "app/progress_popup.h"
#include "app/selection_dialog.h"
#include "app/text_codec.h"

namespace zemat::app {

QtDesk::QtDesk(MessageBoxes& boxes) : boxes_(boxes), waiter_(std::make_unique<EventWaiter>()) {}

// Each pass pops one override cursor, so a depth of 2 takes both pushed hourglasses off Qt's
// cursor stack.
QtDesk::~QtDesk() {
  // An operation that ended by an exception may leave the hourglass pushed.
  while (busy_ > 0) SetBusy(false);
}

void QtDesk::Attach(MainWindow* main, ProgressPopup* popup, CommLogWindow* commLog) {
  main_ = main;
  popup_ = popup;
  commLog_ = commLog;
}

void QtDesk::SetTickSource(TickSource* ticks) { waiter_->SetTickSource(ticks); }

void QtDesk::ShowError(const std::string& message) {
  boxes_.Show(BoxKind::Error, QStringLiteral("Fehler"), FromCp1252(message));
}

void QtDesk::ShowInfo(const std::string& message) {
  boxes_.Show(BoxKind::Info, QStringLiteral("Informationen"), FromCp1252(message));
}

bool QtDesk::AskYesNo(const std::string& question) {
  return boxes_.Show(BoxKind::Question, QStringLiteral("Bestätigung"), FromCp1252(question));
}

void QtDesk::ShowGeneralError(const std::string& message) {
  boxes_.Show(BoxKind::GeneralError, QStringLiteral("QVR ZEMAT"), FromCp1252(message));
}

void QtDesk::SetActivity(const std::string& text) {
  if (main_) main_->Status().SetActivity(FromCp1252(text));
}

// Every true pushes one wait cursor, and a false pops one only while the count is positive, so a
// stray false at depth 0 changes nothing and the pushes and pops stay paired.
void QtDesk::SetBusy(bool busy) {
  if (busy) {
    ++busy_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    --busy_;
    QApplication::restoreOverrideCursor();
  }
}

void QtDesk::SetLabel(Family page, ValueLabel label, const std::string& text) {
  if (main_) main_->SetValueLabel(page, label, FromCp1252(text));
}

void QtDesk::ShowPopup(const std::string& title, bool withCancel) {
  if (popup_) popup_->ShowPopup(FromCp1252(title), withCancel);
}

void QtDesk::SetPopupText(const std::string& text) {
  if (popup_) popup_->SetText(FromCp1252(text));
}

void QtDesk::SetPopupRange(int count) {
  if (popup_) popup_->SetRange(count);
}

void QtDesk::SetPopupPosition(int position) {
  if (popup_) popup_->SetPosition(position);
}

// After StopReads this is true for good, even without a popup; the popup's own flag counts only
// while it is set.
bool QtDesk::PopupCancelled() { return stopReads_ || (popup_ && popup_->Cancelled()); }

void QtDesk::HidePopup() {
  if (popup_) popup_->HidePopup();
}

SelectionDialog& QtDesk::Selection() {
  // Made without a parent on the first call; the export and the screenshot run then reuse the same
  // dialog.
  if (!selection_) selection_ = std::make_unique<SelectionDialog>();
  return *selection_;
}

ExportProgressWindow& QtDesk::ExportProgress() {
  if (!exportProgress_) exportProgress_ = std::make_unique<ExportProgressWindow>();
  return *exportProgress_;
}

bool QtDesk::RunExportSelection(ExportSelection& selection) {
  // The wrapper lives only for this call; Run drops the dialog's pointer to it before returning.
  ExportSelectionChoices choices(selection);
  return Selection().Run(choices);
}

std::optional<std::string> QtDesk::AskSaveFileName(const SaveRequest& request) {
  QFileDialog dialog(main_, FromCp1252(request.title), FromLocalPath(request.folder),
                     QtFileFilter(FromCp1252(request.filter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The engine may still change the extension to the format's own; it asks before replacing the
  // file the document really goes to.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(FromCp1252(request.defaultExtension));
  if (!request.suggestedName.empty()) dialog.selectFile(FromLocalPath(request.suggestedName));
  // Cancelling, or accepting with no file selected, gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToLocalPath(dialog.selectedFiles().front());
}

void QtDesk::ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                                int maximum) {
  ExportProgress().Start(FromCp1252(caption), FromCp1252(text), width, height, maximum);
}

void QtDesk::SetExportProgress(int position) {
  // Does nothing before ShowExportProgress has created the window, because only ExportProgress
  // creates it.
  if (exportProgress_) exportProgress_->SetPosition(position);
}

void QtDesk::HideExportProgress() {
  if (exportProgress_) exportProgress_->Finish();
}

bool QtDesk::SetClipboardText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // False only when Qt offers no clipboard.
  if (!clipboard) return false;
  clipboard->setText(FromCp1252(text));
  return true;
}

void QtDesk::OpenDocument(const std::string& path) {
  const QUrl url = QUrl::fromLocalFile(FromLocalPath(path));
  // With a main window attached, the URL goes through its OpenUrl; otherwise it goes straight to
  // the desktop services.
  const bool opened = main_ ? main_->OpenUrl(url) : QDesktopServices::openUrl(url);
  // The document is there, but nothing shows it: say where it is.
  if (!opened) ShowError("No program was found to show the document " + path);
}

void QtDesk::RestoreMainWindow() {
  if (main_) main_->RestoreFromMinimised();
}

void QtDesk::ProcessMessages(WaitHandle input) { waiter_->Wait(input); }

void QtDesk::AppendCommLog(const std::string& line) {
  if (commLog_) commLog_->AppendLine(FromCp1252(line));
}

bool QtDesk::CommLogVisible() const { return commLog_ && commLog_->isVisible(); }

}  // namespace zemat::app
