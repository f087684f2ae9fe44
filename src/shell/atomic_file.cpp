/*
 * Replaces a file by writing a temporary file beside it and renaming that over it; a symlink is
 * resolved first, so the link remains and its target is replaced. Windows and POSIX each have
 * their own writer, and both delete the temporary file on any failure.
 */
#include "shell/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace zemat {
namespace {

namespace fs = std::filesystem;

// When the link cannot be resolved, the path itself is used.
fs::path FinalTarget(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    const fs::path target = fs::weakly_canonical(path, ec);
    if (!ec) return target;
  }
  return fs::path(path);
}

#ifdef _WIN32
bool WriteAndReplace(const fs::path& target, const std::string& content) {
  const std::string final = target.string();
  // The Windows temporary file has a fixed name, ".tmp" appended to the target.
  const std::string temp = final + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed ||
      !::MoveFileExA(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
#else
bool WriteAll(int fd, const std::string& content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    // A write interrupted by a signal is retried; a write of zero bytes counts as failure, so the
    // loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAndReplace(const fs::path& target, const std::string& content) {
  const std::string final = target.string();
  // The process id keeps two running programs apart, and O_EXCL after the unlink means a fresh
  // file is created.
  const std::string temp = final + ".tmp." + std::to_string(::getpid());
  ::unlink(temp.c_str());  // a leftover of a crashed run
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat old {};
  // The old file's permission bits carry over; a new file gets 0666 less the umask.
  if (::stat(final.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the file's permissions
  // fsync puts the content on disk before the rename makes the name point to it.
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // The descriptor is always closed, even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), final.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}
#endif

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  if (path.empty()) return false;
  const fs::path target = FinalTarget(path);
  std::error_code ec;
  // A failure to create the folder is ignored here; the open of the temporary file then fails and
  // false is returned.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);  // first save
  return WriteAndReplace(target, content);
}

}  // namespace zemat
