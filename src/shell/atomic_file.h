#pragma once
#include <string>

namespace zemat {

// Replaces the file at `path` with `content` so that a reader (or a crash) sees either the old
// or the new file, never a half-written one: a temporary file in the same folder, then a rename.
// A symlink at `path` is followed, so the link stays. False when the file cannot be written.
bool WriteFileAtomically(const std::string& path, const std::string& content);

}  // namespace zemat
