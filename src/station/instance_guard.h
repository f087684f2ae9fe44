#pragma once
// Lets the program run once per workstation.
#include <memory>
#include <string>

namespace zemat {

class InstanceGuard {
 public:
  // Linux: an exclusive lock on a file named after the executable's file name in the user's runtime
  // folder ($XDG_RUNTIME_DIR, else /tmp). Windows: a named mutex of that name.
  explicit InstanceGuard(const std::string& executableFileName);
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;
  // True when another copy already holds the guard.
  bool AlreadyRunning() const { return alreadyRunning_; }

 private:
  bool alreadyRunning_ = false;
  intptr_t handle_ = -1;
};

// The message of a second start, chosen by the locale: Linux reads LC_ALL, LC_MESSAGES, LANG
// (de -> German, it -> Italian, en_US and sv -> "Program is already running!", else
// "Program already running!"); Windows the registry "Locale" value ("00000407" ...).
std::string AlreadyRunningMessage();
// The same choice from an explicit Windows locale value or POSIX locale name.
std::string AlreadyRunningMessageForWindowsLocale(const std::string& locale);
std::string AlreadyRunningMessageForPosixLocale(const std::string& locale);

}  // namespace zemat
