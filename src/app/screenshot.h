#pragma once
// --screenshot: renders a page of the window (or the popup or the format dialog) into a PNG
// without a display and without touching the settings file or asking anything.
#include "app/start_options.h"

namespace zemat::app {

// Needs a QApplication. Returns the process exit status (0 saved, 1 not saved).
int RunScreenshot(const StartOptions& options);

}  // namespace zemat::app
