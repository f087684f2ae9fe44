// zemat: the data export window for the QVR 310, RZ470 and WL6100/WL9100 analysers.
#include <QApplication>
#include <cstdio>

#include "app/screenshot.h"
#include "base/version.h"
#include "app/start_options.h"
#include "app/start_sequence.h"

int main(int argc, char* argv[]) {
  using namespace zemat::app;
  const StartOptions options = ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n\n%s", options.error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zemat %s\n", zemat::kProgramVersion);
    return 0;
  }

  if (!options.screenshotFile.empty()) {
    // A screenshot needs no display: Qt's offscreen platform renders the same widgets.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunScreenshot(options);
  }
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 2;
  }

  // The guard comes first; a second copy ends after its one box, without any window.
  const zemat::InstanceGuard guard(ExecutableFileName(argv[0]));
  QApplication app(argc, argv);
  QtMessageBoxes boxes;
  if (EndIfAlreadyRunning(guard, boxes)) return 0;
  return RunWindowProgram(options);
}
