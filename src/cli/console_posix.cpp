// The command line's console on Linux: isatty, SIGINT, ppoll and xdg-open.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "cli/cli_desk.h"
#include "cli/console.h"

// The process environment, passed on to xdg-open through posix_spawnp.
extern char** environ;

namespace zemat::cli {

namespace {

// Written by the signal handler and read by Interrupted. It is atomic so the loop sees the
// handler's write.
std::atomic<bool> gInterrupted{false};
extern "C" void OnInterrupt(int) { gInterrupted = true; }

// Time left until the deadline as a timespec for ppoll. A past deadline becomes zero, so the poll
// returns at once. 1.5 s left gives {1, 500000000}.
timespec Until(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() < 0) left = std::chrono::nanoseconds(0);
  return {static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
}

}  // namespace

Terminal PrepareConsole() {
  return Terminal{::isatty(STDIN_FILENO) != 0, ::isatty(STDOUT_FILENO) != 0, ::isatty(STDERR_FILENO) != 0};
}

void ArmInterrupt() {
  gInterrupted = false;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;  // the second Ctrl-C ends the program
  sigemptyset(&action.sa_mask);
  // Installed without SA_RESTART, so a Ctrl-C during ppoll makes it fail with EINTR, which
  // WaitForInput reports as Interrupted.
  sigaction(SIGINT, &action, nullptr);
}

void DisarmInterrupt() { signal(SIGINT, SIG_DFL); }

bool Interrupted() { return gInterrupted; }

InputWait WaitForInput(WaitHandle input, std::chrono::steady_clock::time_point deadline) {
  pollfd fd{static_cast<int>(input), POLLIN, 0};
  const timespec left = Until(deadline);
  const int ready = ::ppoll(&fd, 1, &left, nullptr);
  // A ready descriptor without POLLIN, that is one with only POLLHUP or POLLERR, is reported as
  // Broken so that callers stop waiting on it.
  if (ready > 0) return (fd.revents & POLLIN) ? InputWait::Ready : InputWait::Broken;
  if (ready < 0 && errno == EINTR) return InputWait::Interrupted;
  // A timeout, and any error other than EINTR, both count as reaching the deadline.
  return InputWait::Deadline;
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  // ppoll with no descriptors acts as a sleep that a Ctrl-C can end early. Its result is not
  // needed.
  const timespec left = Until(deadline);
  ::ppoll(nullptr, 0, &left, nullptr);
}

void OpenWithAssociatedProgram(const std::string& path) {
  // Only a graphical session has a program to show the document in.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  const char* argv[] = {"xdg-open", path.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // xdg-open's output goes to /dev/null so that it does not mix with the command's own stdout and
  // stderr.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  posix_spawnp(&pid, "xdg-open", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace zemat::cli
