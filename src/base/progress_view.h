#pragma once
// What a long instrument operation shows while it runs: the activity text of the status bar, the
// hourglass and the progress popup with its cancel button.
#include <string>

namespace zemat {

class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Third status-bar panel: what a long operation is doing ("-" when it ends).
  virtual void SetActivity(const std::string& text) = 0;
  // Hourglass cursor on or off.
  virtual void SetBusy(bool busy) = 0;
  virtual void ShowPopup(const std::string& title, bool withCancel) = 0;
  virtual void SetPopupText(const std::string& text) = 0;
  virtual void SetPopupRange(int count) = 0;
  virtual void SetPopupPosition(int position) = 0;
  // True once the user pressed the popup's cancel button.
  virtual bool PopupCancelled() = 0;
  virtual void HidePopup() = 0;
};

// Shows the hourglass for its lifetime; every way out of an operation restores the cursor.
class BusyCursor {
 public:
  explicit BusyCursor(ProgressView& view) : view_(view) { view_.SetBusy(true); }
  ~BusyCursor() { view_.SetBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  ProgressView& view_;
};

}  // namespace zemat
