#pragma once
// File operations the documents and the settings file share, so that a save never leaves a
// half-written file where a good one stood and never races another program for a temporary name.
#include <optional>
#include <string>
#include <string_view>

namespace zemat {

// Writes `bytes` to a new temporary file in the folder of `path`, flushes it to the disk and
// renames it over `path`; an existing file keeps its permissions. On failure `path` is left as it
// was and the temporary file is removed. Returns the reason of a failure ("Permission denied",
// ...), nothing on success.
std::optional<std::string> SaveFileAtomically(const std::string& path, std::string_view bytes);

// SaveFileAtomically for a settings file: a symlink at `path` is followed (the link stays a link)
// and a missing folder is created first. False when the file cannot be written.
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
