#include "base/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zemat {
namespace {

// The folder part of a path with its separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name for the temporary file beside the target. The counter and the process id keep two
// exports (or two programs) apart; creation is exclusive anyway.
std::string TemporaryNameFor(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  const unsigned long pid = GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  return FolderOf(path) + "." + BaseOf(path) + "." + std::to_string(pid) + "-" +
         std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
}

#ifdef _WIN32
std::string LastErrorText() { return std::system_category().message(static_cast<int>(GetLastError())); }
#else
std::string ErrnoText(int error) { return std::generic_category().message(error); }
#endif

}  // namespace

#ifdef _WIN32

std::optional<std::string> SaveFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = TemporaryNameFor(path, attempt);
    h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return LastErrorText();
  }
  if (h == INVALID_HANDLE_VALUE) return std::string("no free temporary name");
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) {
      std::string reason = LastErrorText();
      CloseHandle(h);
      DeleteFileA(temp.c_str());
      return reason;
    }
    done += written;
  }
  if (!FlushFileBuffers(h)) {
    std::string reason = LastErrorText();
    CloseHandle(h);
    DeleteFileA(temp.c_str());
    return reason;
  }
  CloseHandle(h);
  if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    std::string reason = LastErrorText();
    DeleteFileA(temp.c_str());
    return reason;
  }
  return std::nullopt;
}

CreateResult CreateFileExclusively(const std::string& path, std::string* reason) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return CreateResult::Created;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return CreateResult::AlreadyExists;
  if (reason) *reason = std::system_category().message(static_cast<int>(error));
  return CreateResult::Failed;
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

#else

std::optional<std::string> SaveFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TemporaryNameFor(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return ErrnoText(errno);
  }
  if (fd < 0) return std::string("no free temporary name");
  if (struct stat old {}; ::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return ErrnoText(error);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return ErrnoText(error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return ErrnoText(error);
  }
  return std::nullopt;
}

CreateResult CreateFileExclusively(const std::string& path, std::string* reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return CreateResult::Created;
  }
  if (errno == EEXIST) return CreateResult::AlreadyExists;
  if (reason) *reason = ErrnoText(errno);
  return CreateResult::Failed;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

#endif

bool WriteFileAtomically(const std::string& path, std::string_view content) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    if (fs::path resolved = fs::weakly_canonical(target, ec); !ec) target = resolved;
  }
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);  // the first save
  return !SaveFileAtomically(target.string(), content).has_value();
}

}  // namespace zemat
