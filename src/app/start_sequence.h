#pragma once
// The start of the window program: the single-instance guard before any window, then the
// windows and the event loop.
#include <string>

#include "app/message_boxes.h"
#include "app/start_options.h"
#include "station/instance_guard.h"

namespace zemat::app {

// The name the guard is taken under: the file name of the program as started, without folder.
std::string ExecutableFileName(const char* argv0);

// When another copy holds the guard: one plain box with the second-start message; true means this
// copy ends now, without a window.
bool EndIfAlreadyRunning(const InstanceGuard& guard, MessageBoxes& boxes);

// Creates the windows, shows the main window and runs the event loop until it closes.
int RunWindowProgram(const StartOptions& options);

}  // namespace zemat::app
