/*
 * Opens the archive lazily on Get and shows at most one problem until a writable open or Worked
 * clears the flag again.
 */
#include "station/archive_keeper.h"

namespace zemat {

ArchiveKeeper::ArchiveKeeper(UserMessages& messages) : messages_(messages) {}
ArchiveKeeper::~ArchiveKeeper() = default;

void ArchiveKeeper::SetPath(std::string path) {
  // The same path keeps the open archive and the told state.
  if (path == path_) return;
  Close();
  path_ = std::move(path);
  told_ = false;
}

Archive* ArchiveKeeper::Get() {
  // After a failed open, each Get tries again, but Tell stays silent until reset.
  if (archive_ || !Enabled()) return archive_.get();
  try {
    archive_ = Archive::Open(path_);
    problem_.clear();
    // A read-only archive leaves the flag as it was.
    if (!archive_->ReadOnly()) told_ = false;
  } catch (const ArchiveError& error) {
    problem_ = error.what();
    Tell(problem_);
  }
  return archive_.get();
}

void ArchiveKeeper::Tell(const std::string& message) {
  if (told_) return;
  told_ = true;
  messages_.ShowError(message);
}

void ArchiveKeeper::TellIfReadOnly() {
  if (archive_ && archive_->ReadOnly()) Tell(archive_->ReadOnlyReason());
}

void ArchiveKeeper::Close() { archive_.reset(); }

}  // namespace zemat
