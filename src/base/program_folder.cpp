/*
 * Finds the folder of the running executable, from GetModuleFileNameA on Windows or the
 * /proc/self/exe link elsewhere, and falls back to the current folder when either fails.
 */
#include "base/program_folder.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zemat {

std::string ProgramFolder() {
#ifdef _WIN32
  char buf[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  // A result of MAX_PATH means the path was cut short, so it is treated as a failure.
  if (n == 0 || n >= MAX_PATH) return ".\\";
  return std::filesystem::path(buf).parent_path().string() + "\\";
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return exe.parent_path().string() + "/";
#endif
}

}  // namespace zemat
