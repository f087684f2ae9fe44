/*
 * Steps of the window program's start: a guard name taken from argv[0], the second-start check
 * that shows one box and ends the copy, and building the windows and running the Qt event loop
 * until the main window closes.
 */
#include "app/start_sequence.h"

#include <QApplication>

#include "app/app_windows.h"
#include "app/text_codec.h"

namespace zemat::app {

std::string ExecutableFileName(const char* argv0) {
  std::string name = argv0 ? argv0 : "";
  // Drops everything up to the last '/' or '\', so "C:\x\zemat.exe" gives "zemat.exe". A null
  // argv0 or a path ending in a separator gives the fallback "zemat".
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  return name.empty() ? std::string("zemat") : name;
}

bool EndIfAlreadyRunning(const InstanceGuard& guard, MessageBoxes& boxes) {
  if (!guard.AlreadyRunning()) return false;
  // The message comes from the core as Windows-1252 text and is converted before it reaches the
  // box.
  boxes.Show(BoxKind::Plain, QStringLiteral("QVR ZEMAT"), FromCp1252(AlreadyRunningMessage()));
  return true;
}

int RunWindowProgram(const StartOptions& options) {
  // Only the name: a display name would be appended to every window title on Linux desktops.
  QApplication::setApplicationName(QStringLiteral("QVR ZEMAT"));
  ApplyProgramLook();

  FileSettingsStore store;
  QtMessageBoxes boxes;
  AppSetup setup;
  setup.boxes = &boxes;
  setup.window.store = &store;
  setup.window.settingsPath = options.settingsFile;
  AppWindows windows(std::move(setup));
  // The boxes exist before the windows, so their parent is fetched through a callback. It captures
  // the local windows by reference, which stays valid while exec runs below.
  boxes.SetParent([&windows] { return static_cast<QWidget*>(&windows.main); });
  windows.main.show();
  return QApplication::exec();
}

}  // namespace zemat::app
