#pragma once
// The windows of the program, created in the order the start sequence needs: the desk they are
// reached through, the Station (core half of the main window), the main window, the progress
// popup and the communication log window.
#include <memory>

#include "app/comm_log_window.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/progress_popup.h"
#include "app/qt_desk.h"
#include "app/settings_store.h"
#include "link/line_log.h"
#include "station/station.h"

namespace zemat::app {

// The exchanges' communication log goes to the communication window while it is shown.
class CommLogSink final : public LineLog {
 public:
  explicit CommLogSink(QtDesk& desk) : desk_(desk) {}
  bool Enabled() const override { return desk_.CommLogVisible(); }
  void Add(const std::string& line) override { desk_.AppendCommLog(line); }

 private:
  QtDesk& desk_;
};

struct AppSetup {
  MessageBoxes* boxes = nullptr;  // required
  MainWindowSetup window;         // window.store required
};

class AppWindows {
 public:
  explicit AppWindows(AppSetup setup);
  ~AppWindows();

  QtDesk desk;
  CommLogSink commLogSink{desk};
  Station station;
  MainWindow main;
  ProgressPopup popup;
  CommLogWindow commLog;
};

// The default look: the dialog font of the original (MS Sans Serif at 11 pixels, with metric
// substitutes where it is missing) and Arial's substitutes for the start page.
void ApplyProgramLook();

}  // namespace zemat::app
