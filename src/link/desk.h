#pragma once
// The Desk: everything the core asks of a front end (window, command line or test fake).
// The core never calls a window system; it reaches the user and the platform only here.
#include <optional>
#include <string>

#include "link/wait_handle.h"

namespace zemat {

class ExportSelection;

// The pages whose value labels the readouts fill.
enum class Page { FamilyA, FamilyB, FamilyC };

// The six value labels of a family page's "Info" group, by their meaning.
// Family A: Unit, SerialNo, Version, Capacity, Used, Measurements.
// Families B and C: Unit, SerialNo, Version, Measurements, Used, Extra.
enum class ValueLabel { Unit, SerialNo, Version, Capacity, Used, Measurements, Extra };

class Desk {
 public:
  virtual ~Desk() = default;

  // Message boxes. ShowError: title "Fehler"; ShowInfo: "Informationen"; AskYesNo: "Bestätigung"
  // with "&Ja"/"&Nein", true only for "&Ja". Texts are Windows-1252.
  virtual void ShowError(const std::string& message) = 0;
  virtual void ShowInfo(const std::string& message) = 0;
  virtual bool AskYesNo(const std::string& question) = 0;
  // The application's general error box, for run-time errors that end the action that raised them.
  virtual void ShowGeneralError(const std::string& message) = 0;

  // Third status-bar panel: what a long operation is doing ("-" when it ends).
  virtual void SetActivity(const std::string& text) = 0;
  // Hourglass cursor on or off.
  virtual void SetBusy(bool busy) = 0;
  // A value label of a family page.
  virtual void SetLabel(Page page, ValueLabel label, const std::string& text) = 0;

  // The progress popup of the readouts.
  virtual void ShowPopup(const std::string& title, bool withCancel) = 0;
  virtual void SetPopupText(const std::string& text) = 0;
  virtual void SetPopupRange(int count) = 0;
  virtual void SetPopupPosition(int position) = 0;
  virtual bool PopupCancelled() = 0;
  virtual void HidePopup() = 0;

  // The export engine's dialogs and platform services.
  // Runs the format-selection dialog modally over `selection`; true when confirmed.
  virtual bool RunExportSelection(ExportSelection& selection) = 0;
  // Save dialog; nothing when cancelled. `filter` is "Name (*.ext)|*.EXT".
  virtual std::optional<std::string> AskSaveFileName(const std::string& title, const std::string& filter,
                                                     const std::string& defaultExtension,
                                                     const std::string& initialDir) = 0;
  // The export progress window (shown during the walk only).
  virtual void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                                  int maximum) = 0;
  virtual void SetExportProgress(int position) = 0;
  virtual void HideExportProgress() = 0;
  // Puts Windows-1252 text on the clipboard; false when the clipboard cannot be opened.
  virtual bool SetClipboardText(const std::string& text) = 0;
  // Opens a document with the program associated with it; the outcome is not reported.
  virtual void OpenDocument(const std::string& path) = 0;
  // Brings the main window back from a minimised state after an export.
  virtual void RestoreMainWindow() = 0;

  // Lets the front end do its work while a core loop waits. Returns at once when `input` has bytes
  // queued or a 100 ms tick is due; otherwise sleeps until input arrives or the next tick. Ticks
  // that fall due are delivered (through the Station's TickHub) inside this call.
  virtual void ProcessMessages(WaitHandle input) = 0;
};

// Shows the hourglass for its lifetime; every way out of an operation restores the cursor.
class BusyCursor {
 public:
  explicit BusyCursor(Desk& desk) : desk_(desk) { desk_.SetBusy(true); }
  ~BusyCursor() { desk_.SetBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Desk& desk_;
};

}  // namespace zemat
