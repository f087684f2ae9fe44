#pragma once
// A recording Desk for tests of instrument operations: it keeps, in order, everything the core
// showed, answers questions from a script, and runs virtual time: ProcessMessages returns at once
// when a device has bytes ready, otherwise jumps to the next byte arrival or 100 ms tick.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "station/desk.h"
#include "base/ticks.h"
#include "scripted_device.h"
#include "virtual_clock.h"

namespace zemat::testing {

class VirtualDesk final : public Desk {
 public:
  explicit VirtualDesk(VirtualClock& clock) : clock_(clock) {}

  void AttachTicks(TickHub* ticks) { ticks_ = ticks; }
  void AddDevice(ScriptedDevice* device) { devices_.push_back(device); }

  // Every call, in order, as "Kind: text" (e.g. "Error: Communication error", "Activity: -").
  std::vector<std::string> events;
  std::vector<std::string> errors;      // ShowError (first lines) and ShowGeneralError texts
  std::vector<std::string> errorTexts;  // ShowError texts whole, with their hint lines
  std::vector<std::string> infos;
  std::deque<bool> yesNoAnswers;    // AskYesNo pops from here; "No" when empty
  std::vector<std::string> questions;
  std::map<std::pair<int, int>, std::string> labels;  // (page, label) -> text
  bool busy() const { return busyDepth_ > 0; }
  int busyDepth() const { return busyDepth_; }
  bool cancelNext = false;          // PopupCancelled answers true once set
  int ticksDelivered = 0;
  int processCalls = 0;
  // Export dialogs: answer of RunExportSelection and the save name.
  bool confirmSelection = true;
  std::optional<std::string> saveName;
  std::vector<SaveRequest> saveRequests;  // what each save dialog was asked with
  std::string clipboard;
  std::vector<std::string> openedDocuments;
  int handOffs = 0;  // RunExportSelection calls
  bool mainWindowRestored = false;
  // Called on every ProcessMessages (a test may click a "button" inside a wait).
  std::function<void()> duringWait;

  std::string Label(Family page, ValueLabel label) const;

  void ShowError(const std::string& m) override;
  void ShowInfo(const std::string& m) override;
  bool AskYesNo(const std::string& q) override;
  void ShowGeneralError(const std::string& m) override;
  void SetActivity(const std::string& t) override { events.push_back("Activity: " + t); }
  void SetBusy(bool b) override { busyDepth_ += b ? 1 : -1; }
  void SetLabel(Family page, ValueLabel label, const std::string& text) override;
  void ShowPopup(const std::string& title, bool withCancel) override;
  void SetPopupText(const std::string& t) override { events.push_back("PopupText: " + t); }
  void SetPopupRange(int count) override { events.push_back("PopupRange: " + std::to_string(count)); }
  void SetPopupPosition(int position) override { popupPosition = position; }
  bool PopupCancelled() override { return cancelNext; }
  void HidePopup() override { events.push_back("HidePopup"); }
  bool RunExportSelection(ExportSelection&) override;
  std::optional<std::string> AskSaveFileName(const SaveRequest& request) override {
    saveRequests.push_back(request);
    // The same name refused again and again: the engine would ask forever.
    if (saveRequests.size() > 100) return std::nullopt;
    return saveName;
  }
  void ShowExportProgress(const std::string&, const std::string&, int, int, int) override {}
  void SetExportProgress(int) override {}
  void HideExportProgress() override {}
  bool SetClipboardText(const std::string& text) override {
    clipboard = text;
    return true;
  }
  void OpenDocument(const std::string& path) override { openedDocuments.push_back(path); }
  void RestoreMainWindow() override { mainWindowRestored = true; }
  void ProcessMessages(WaitHandle input) override;

  int popupPosition = 0;

 private:
  VirtualClock& clock_;
  TickHub* ticks_ = nullptr;
  std::vector<ScriptedDevice*> devices_;
  int busyDepth_ = 0;
  int64_t nextTickMs_ = 100;
};

}  // namespace zemat::testing
