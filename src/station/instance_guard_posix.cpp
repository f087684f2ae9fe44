// One copy per user session: an advisory lock on a file named after the executable.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "station/instance_guard.h"

namespace zemat {
namespace {

std::string FileNameOf(const std::string& executable) {
  const auto slash = executable.find_last_of("/\\");
  std::string name = slash == std::string::npos ? executable : executable.substr(slash + 1);
  return name.empty() ? std::string("zemat") : name;
}

// The user's runtime folder first; /tmp (with the user id in the name) when there is none.
std::vector<std::string> LockPaths(const std::string& name) {
  std::vector<std::string> paths;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') paths.push_back(std::string(runtime) + "/" + name + ".lock");
  paths.push_back("/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock");
  return paths;
}

const char* FirstNonEmpty(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

InstanceGuard::InstanceGuard(const std::string& executableFileName) {
  int fd = -1;
  for (const auto& path : LockPaths(FileNameOf(executableFileName))) {
    // No symlinks: in /tmp another user could point the name at a file of ours.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) break;
  }
  if (fd < 0) return;  // a lock that cannot be made must not keep the technician from working
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    alreadyRunning_ = errno == EWOULDBLOCK;
    ::close(fd);
    return;
  }
  handle_ = fd;
}

InstanceGuard::~InstanceGuard() {
  // The file stays: removing it would let a third copy lock a new file while the second still
  // waits on the old one.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::string AlreadyRunningMessage() {
  return AlreadyRunningMessageForPosixLocale(FirstNonEmpty({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

}  // namespace zemat
