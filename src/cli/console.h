#pragma once
// The operating system under the command line: which streams are terminals, Ctrl-C during a read
// that can be cancelled, sleeping until a port has input or the next tick is due, and opening a
// document with its program. console_posix.cpp and console_win32.cpp implement it.
#include <chrono>
#include <string>

#include "base/wait_handle.h"

namespace zemat::cli {

struct Terminal;

// Which of stdin, stdout and stderr are terminals; prepares the console for UTF-8 text.
Terminal PrepareConsole();

// From ArmInterrupt on, the first Ctrl-C only sets Interrupted() (the read ends like the popup's
// cancel button); a second one ends the program as usual. DisarmInterrupt restores the default.
void ArmInterrupt();
void DisarmInterrupt();
bool Interrupted();

enum class InputWait {
  Ready,        // bytes can be read
  Deadline,     // nothing arrived before the deadline
  Broken,       // the port reports at once without data (hung up): waiting on it would spin
  Interrupted,  // a signal ended the wait (Ctrl-C): the caller looks at it
};
// Sleeps until `input` has bytes or `deadline` comes.
InputWait WaitForInput(WaitHandle input, std::chrono::steady_clock::time_point deadline);
// Sleeps until `deadline`; returns early on Ctrl-C.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

// Opens the document with the program the desktop associates with it; nothing without a desktop.
void OpenWithAssociatedProgram(const std::string& path);

}  // namespace zemat::cli
