#pragma once
// The Desk of the command line: messages on stderr, results kept for stdout, questions answered
// from the terminal or by --yes, the export dialogs answered by the options, and a wait that
// sleeps until input arrives or the next 100 ms tick is due (console.h).
#include <atomic>
#include <chrono>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/export_types.h"
#include "station/desk.h"
#include "base/ticks.h"

namespace zemat::cli {

struct Terminal {
  bool stdinIsTerminal = false;
  bool stdoutIsTerminal = false;
  bool stderrIsTerminal = false;
};

// How the export dialogs are answered.
struct ExportChoice {
  std::optional<TZorExportType> type;  // --format; nothing: none chosen
  bool view = false;                   // --view: a temporary document opened with its program
  std::string outputPath;              // --output FILE
};

class CliDesk : public Desk {
 public:
  CliDesk(std::istream& in, std::ostream& out, std::ostream& err, Terminal terminal);
  ~CliDesk() override;

  void AttachTicks(TickHub* ticks) { ticks_ = ticks; }
  bool assumeYes = false;
  ExportChoice exportChoice;

  // What happened, for the summary and the exit status.
  int ErrorsShown() const { return errorsShown_; }
  const std::map<ValueLabel, std::string>& Labels() const { return labels_; }
  // The extension the engine asked the save dialog for ("" when it did not ask).
  const std::string& SaveExtension() const { return saveExtension_; }
  // Documents the engine asked to open (view style).
  const std::vector<std::string>& OpenedDocuments() const { return opened_; }
  bool ClipboardWritten() const { return clipboardWritten_; }

  void ShowError(const std::string& message) override;
  void ShowInfo(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void ShowGeneralError(const std::string& message) override;
  void SetActivity(const std::string&) override {}
  void SetBusy(bool) override {}
  void SetLabel(Family page, ValueLabel label, const std::string& text) override;
  void ShowPopup(const std::string& title, bool withCancel) override;
  void SetPopupText(const std::string& text) override;
  void SetPopupRange(int count) override;
  void SetPopupPosition(int position) override;
  bool PopupCancelled() override;
  void HidePopup() override;
  bool RunExportSelection(ExportSelection& selection) override;
  std::optional<std::string> AskSaveFileName(const SaveRequest& request) override;
  void ShowExportProgress(const std::string&, const std::string&, int, int, int) override {}
  void SetExportProgress(int) override {}
  void HideExportProgress() override {}
  bool SetClipboardText(const std::string& text) override;
  void OpenDocument(const std::string& path) override;
  void RestoreMainWindow() override {}
  void ProcessMessages(WaitHandle input) override;

 private:
  void DrawBar();
  void EndBar();
  void SleepUntilTick();
  void Tick(std::chrono::steady_clock::time_point now);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Terminal terminal_;
  TickHub* ticks_ = nullptr;
  std::chrono::steady_clock::time_point nextTick_;
  int errorsShown_ = 0;
  std::map<ValueLabel, std::string> labels_;
  std::string saveExtension_;
  std::vector<std::string> opened_;
  bool clipboardWritten_ = false;
  // The progress popup.
  std::string popupText_;
  int popupRange_ = 0;
  int popupPosition_ = 0;
  bool barShown_ = false;
  bool cancelArmed_ = false;
};

}  // namespace zemat::cli
