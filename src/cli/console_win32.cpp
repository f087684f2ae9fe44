// The command line's console on Windows: console modes, the console control handler, waits on
// the serial port's input event and ShellExecute.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <atomic>
#include <cstdio>

#include "cli/cli_desk.h"
#include "cli/console.h"

namespace zemat::cli {

namespace {

std::atomic<bool> gInterrupted{false};
// Set by the control handler so that a wait in progress ends at once.
HANDLE gInterruptEvent = nullptr;

BOOL WINAPI OnControl(DWORD type) {
  if (type != CTRL_C_EVENT || gInterrupted) return FALSE;  // the second Ctrl-C ends the program
  gInterrupted = true;
  if (gInterruptEvent != nullptr) ::SetEvent(gInterruptEvent);
  return TRUE;
}

DWORD MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

HANDLE InterruptEvent() {
  if (gInterruptEvent == nullptr) gInterruptEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return gInterruptEvent;
}

}  // namespace

Terminal PrepareConsole() {
  const Terminal terminal{_isatty(_fileno(stdin)) != 0, _isatty(_fileno(stdout)) != 0,
                          _isatty(_fileno(stderr)) != 0};
  // The messages are written as UTF-8.
  ::SetConsoleOutputCP(CP_UTF8);
  // Documents and clipboard text piped to another program keep their own line ends.
  if (!terminal.stdoutIsTerminal) _setmode(_fileno(stdout), _O_BINARY);
  return terminal;
}

void ArmInterrupt() {
  gInterrupted = false;
  ::ResetEvent(InterruptEvent());
  ::SetConsoleCtrlHandler(OnControl, TRUE);
}

void DisarmInterrupt() { ::SetConsoleCtrlHandler(OnControl, FALSE); }

bool Interrupted() { return gInterrupted; }

InputWait WaitForInput(WaitHandle input, std::chrono::steady_clock::time_point deadline) {
  const HANDLE handles[] = {reinterpret_cast<HANDLE>(input), InterruptEvent()};
  switch (::WaitForMultipleObjects(2, handles, FALSE, MillisecondsUntil(deadline))) {
    case WAIT_OBJECT_0: return InputWait::Ready;
    case WAIT_OBJECT_0 + 1:
      ::ResetEvent(gInterruptEvent);  // seen once, like EINTR: later waits sleep again
      return InputWait::Interrupted;
    case WAIT_TIMEOUT: return InputWait::Deadline;
    default: return InputWait::Broken;
  }
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  if (::WaitForSingleObject(InterruptEvent(), MillisecondsUntil(deadline)) == WAIT_OBJECT_0)
    ::ResetEvent(gInterruptEvent);
}

void OpenWithAssociatedProgram(const std::string& path) {
  ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zemat::cli
