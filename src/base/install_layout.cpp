/*
 * Tells an installed program from a portable or build copy by its folder alone: a folder named
 * "bin" whose parent holds share/zemat counts as installed.
 */
#include "base/install_layout.h"

#include <filesystem>
#include <system_error>

namespace zemat {

bool IsInstalledProgramFolder(const std::string& programFolder) {
  namespace fs = std::filesystem;
  fs::path folder(programFolder);
  if (!folder.has_filename()) folder = folder.parent_path();  // "/usr/bin/" names "/usr/bin"
  if (folder.filename() != "bin") return false;
  std::error_code ec;
  // A file-system error while checking counts as not installed.
  return fs::is_directory(folder.parent_path() / "share" / "zemat", ec);
}

}  // namespace zemat
