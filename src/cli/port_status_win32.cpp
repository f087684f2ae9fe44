// "ports" on Windows: COM1..COM99 opened the way the program opens them, and closed at once.
#include <windows.h>

#include "cli/port_status.h"

namespace zemat::cli {

namespace {

std::string SystemMessage(DWORD error) {
  char text[512] = {};
  const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                   sizeof(text), nullptr);
  std::string message(text, n);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(error) : message;
}

}  // namespace

HostPaths HostPathsFromEnvironment() { return {}; }

std::vector<PortStatus> SystemPorts(const HostPaths&) {
  std::vector<PortStatus> ports;
  for (int n = 1; n <= 99; ++n) {
    const std::string device = "\\\\.\\COM" + std::to_string(n);
    const HANDLE h = ::CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      ::CloseHandle(h);
      ports.push_back({n, device, "opens"});
      continue;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) continue;  // no such port
    // A COM port opens for one program at a time: "access denied" means another one has it.
    ports.push_back({n, device,
                     error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
                         ? std::string("in use by another program")
                         : "cannot be opened: " + SystemMessage(error)});
  }
  return ports;
}

std::vector<std::string> HostAdvice(const HostPaths&) { return {}; }

}  // namespace zemat::cli
