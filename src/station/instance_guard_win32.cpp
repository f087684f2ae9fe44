// One copy per workstation: a named mutex called after the executable's file name.
#include <windows.h>

#include "station/instance_guard.h"

namespace zemat {
namespace {

// Only the part after the last '/' or '\' counts, so copies with the same file name share one
// mutex wherever they were started from.
std::string FileNameOf(const std::string& executable) {
  const auto slash = executable.find_last_of("/\\");
  return slash == std::string::npos ? executable : executable.substr(slash + 1);
}

// HKCU\Control Panel\International, value "Locale"; empty when it cannot be read.
std::string UserLocale() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  char value[64] = {};
  DWORD type = 0;
  // One byte short of the zeroed buffer, so a value that fills all it may still ends in a
  // terminator before std::string reads it.
  DWORD size = sizeof(value) - 1;
  const LONG result = ::RegQueryValueExA(key, "Locale", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  // Another value type, or one longer than the buffer, gives an empty text, which the Windows
  // lookup answers with kOther.
  if (result != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::string(value);
}

}  // namespace

InstanceGuard::InstanceGuard(const std::string& executableFileName) {
  const HANDLE mutex = ::CreateMutexA(nullptr, TRUE, FileNameOf(executableFileName).c_str());
  // When another copy made the mutex, CreateMutexA returns a handle to it and sets
  // ERROR_ALREADY_EXISTS. That handle is kept too, so the destructor closes it. A null handle
  // leaves alreadyRunning_ false, and the program starts.
  alreadyRunning_ = mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
  handle_ = reinterpret_cast<intptr_t>(mutex);
}

InstanceGuard::~InstanceGuard() {
  // 0 is a failed CreateMutexA, -1 the member's initial value; neither is closed.
  if (handle_ != 0 && handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::string AlreadyRunningMessage() { return AlreadyRunningMessageForWindowsLocale(UserLocale()); }

}  // namespace zemat
