#pragma once
// File operations the documents and the settings file share, so that a save never leaves a
// half-written file where a good one stood and never races another program for a temporary name.
#include <optional>
#include <string>
#include <string_view>

namespace zemat {

// A file written in pieces and put in place only when it is complete. The bytes go to a new
// temporary file in the folder of the target; Commit flushes it to the disk and renames it over
// the target. A symlink at the target is followed (the file it points to is replaced, the link
// stays), and an existing file keeps its permissions. Until Commit the target is untouched; a
// writer that fails or is dropped removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file for `path`. The system's reason on failure ("Permission denied").
  std::optional<std::string> Open(const std::string& path);
  // Appends the bytes. On failure ("No space left on device") the temporary file is removed and
  // every later call fails too.
  std::optional<std::string> Write(std::string_view bytes);
  // Flushes, closes and renames the file over the target; on failure the target stays as it was
  // and the temporary file is removed.
  std::optional<std::string> Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();
  bool IsOpen() const;
  // The file the rename replaces (the target with its symlinks followed).
  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// The whole of `bytes` through an AtomicFileWriter. Returns the reason of a failure, nothing on
// success.
std::optional<std::string> SaveFileAtomically(const std::string& path, std::string_view bytes);

// SaveFileAtomically for a settings file: a missing folder is created first. False when the file
// cannot be written.
bool WriteFileAtomically(const std::string& path, std::string_view content);

enum class CreateResult { Created, AlreadyExists, Failed };
// Creates an empty file only when no file of that name exists (one system call, no
// check-then-create race). `reason` receives the system's text for Failed.
CreateResult CreateFileExclusively(const std::string& path, std::string* reason = nullptr);

// True when something (file, folder, link) exists under that name.
bool PathExists(const std::string& path);
// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);

}  // namespace zemat
