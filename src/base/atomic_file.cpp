/*
 * Writes a file so that readers see either the old contents or the complete new ones. Open creates
 * an exclusively named temporary file beside the target, Write appends to it, and Commit flushes
 * it to the disk, closes it and renames it over the target. Failing steps and the destructor go
 * through Discard, which closes the handle or descriptor and deletes the temporary file. The
 * Windows and POSIX branches implement the same class, and SaveFileAtomically chains the three
 * calls in that order.
 */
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
  // Both separators are searched on every platform, so "C:\docs\a.txt" gives "C:\docs\" and
  // "/tmp/a.txt" gives "/tmp/".
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name after the last separator: "C:\docs\a.txt" gives "a.txt", and a bare name is returned
// whole.
std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name for the temporary file beside the target. The counter and the process id keep two
// exports (or two programs) apart; creation is exclusive anyway.
std::string TemporaryNameFor(const std::string& path, unsigned attempt) {
  // Shared by all writers in the process; fetch_add hands each call a distinct number, even across
  // threads.
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  const unsigned long pid = GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  // For "/tmp/a.txt" in process 1234 with the counter at 0 this is "/tmp/.a.txt.1234-0.tmp".
  // Keeping the file in the target's folder keeps the later rename on one file system, where it
  // replaces the target in one step.
  return FolderOf(path) + "." + BaseOf(path) + "." + std::to_string(pid) + "-" +
         std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
}

// The file a rename must replace: a symlink is followed, so that the link keeps pointing at the
// new document instead of being replaced by it.
std::string FollowLinks(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A path that is not a symlink, including one that does not exist yet or cannot be queried, is
  // used unchanged.
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  // When resolution fails, the link itself stays the target.
  return ec ? path : resolved.string();
}

#ifdef _WIN32
std::string LastErrorText() { return std::system_category().message(static_cast<int>(GetLastError())); }
#else
std::string ErrnoText(int error) { return std::generic_category().message(error); }
#endif

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

#ifdef _WIN32

bool AtomicFileWriter::IsOpen() const { return handle_ != nullptr; }

std::optional<std::string> AtomicFileWriter::Open(const std::string& path) {
  // A writer that is opened again first drops its previous temporary file.
  Discard();
  target_ = FollowLinks(path);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp_ = TemporaryNameFor(target_, attempt);
    HANDLE h = CreateFileA(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = h;
      return std::nullopt;
    }
    // Only a taken name is worth another try; any other error, such as a missing folder or no
    // access, would repeat for every name.
    if (GetLastError() != ERROR_FILE_EXISTS) return LastErrorText();
  }
  return std::string("no free temporary name");
}

std::optional<std::string> AtomicFileWriter::Write(std::string_view bytes) {
  if (!IsOpen()) return std::string("the file is not open");
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so large buffers go in pieces of at most 1 GiB. A short write
    // leaves the rest of the view for the next round.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data(), chunk, &written, nullptr)) {
      std::string reason = LastErrorText();
      Discard();
      return reason;
    }
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

std::optional<std::string> AtomicFileWriter::Commit() {
  if (!IsOpen()) return std::string("the file is not open");
  // The data is forced to the disk before the rename, so the target name is never switched to a
  // file whose contents are still only in the cache.
  if (!FlushFileBuffers(static_cast<HANDLE>(handle_))) {
    std::string reason = LastErrorText();
    Discard();
    return reason;
  }
  // The handle was opened with share mode 0, so it is closed before the file can be moved.
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
  if (!MoveFileExA(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    std::string reason = LastErrorText();
    DeleteFileA(temp_.c_str());
    temp_.clear();
    return reason;
  }
  temp_.clear();
  return std::nullopt;
}

void AtomicFileWriter::Discard() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  if (!temp_.empty()) DeleteFileA(temp_.c_str());
  temp_.clear();
}

CreateResult CreateFileExclusively(const std::string& path, std::string* reason) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return CreateResult::Created;
  }
  const DWORD error = GetLastError();
  // Both codes count as an existing file.
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return CreateResult::AlreadyExists;
  if (reason) *reason = std::system_category().message(static_cast<int>(error));
  return CreateResult::Failed;
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

#else

bool AtomicFileWriter::IsOpen() const { return fd_ >= 0; }

std::optional<std::string> AtomicFileWriter::Open(const std::string& path) {
  Discard();
  target_ = FollowLinks(path);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp_ = TemporaryNameFor(target_, attempt);
    // O_EXCL makes creation fail with EEXIST when the name is taken. The mode 0666 is reduced by
    // the umask.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) {
      const int error = errno;
      // Nothing was created under this name, so it is cleared to keep Discard from unlinking a
      // file this writer did not create.
      temp_.clear();
      return ErrnoText(error);
    }
  }
  if (fd_ < 0) {
    temp_.clear();
    return std::string("no free temporary name");
  }
  // A replaced file keeps its permission bits, including setuid, setgid and sticky (07777). A new
  // target keeps the umask-reduced mode, and fchmod's result is not checked.
  if (struct stat old {}; ::stat(target_.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
  return std::nullopt;
}

std::optional<std::string> AtomicFileWriter::Write(std::string_view bytes) {
  if (!IsOpen()) return std::string("the file is not open");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      // A write interrupted by a signal is retried; a partial write is handled by the prefix
      // removal below.
      if (errno == EINTR) continue;
      const int error = errno;
      Discard();
      return ErrnoText(error);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return std::nullopt;
}

std::optional<std::string> AtomicFileWriter::Commit() {
  if (!IsOpen()) return std::string("the file is not open");
  // The data is forced to the disk before the rename, as on Windows.
  if (::fsync(fd_) != 0) {
    const int error = errno;
    Discard();
    return ErrnoText(error);
  }
  const int closed = ::close(fd_);
  // errno is saved right after close. fd_ becomes -1 either way, so Discard does not close the
  // descriptor a second time.
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0) {
    Discard();
    return ErrnoText(closeError);
  }
  // On one file system rename swaps the target in one step; the descriptor is already closed, so
  // Discard below only unlinks.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return ErrnoText(error);
  }
  temp_.clear();
  return std::nullopt;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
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
  // lstat does not follow links, so a link whose target is missing still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

#endif

// Each step's reason is passed on unchanged; if Open succeeds and Write fails, the writer's
// destructor still runs Discard.
std::optional<std::string> SaveFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file;
  if (auto failure = file.Open(path)) return failure;
  if (auto failure = file.Write(bytes)) return failure;
  return file.Commit();
}

bool WriteFileAtomically(const std::string& path, std::string_view content) {
  namespace fs = std::filesystem;
  // An empty path names no file, so it fails before any folder is created.
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path target(FollowLinks(path));
  // Errors here are ignored: when the folder cannot be made, opening the temporary file fails and
  // the result is false.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);  // the first save
  // The failure's reason is dropped; only success or failure is returned.
  return !SaveFileAtomically(target.string(), content).has_value();
}

}  // namespace zemat
