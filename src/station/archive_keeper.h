#pragma once
// The station's archive: where it lies, opened at its first use, and the one message a technician
// gets when it cannot be used. Without a path (command line --no-archive, a build without SQLite)
// the station keeps no archive.
#include <memory>
#include <string>

#include "archive/archive.h"
#include "base/user_messages.h"

namespace zemat {

class ArchiveKeeper {
 public:
  explicit ArchiveKeeper(UserMessages& messages);
  ~ArchiveKeeper();
  ArchiveKeeper(const ArchiveKeeper&) = delete;
  ArchiveKeeper& operator=(const ArchiveKeeper&) = delete;

  // "" keeps no archive. A new path closes the archive open before.
  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  bool Enabled() const { return !path_.empty(); }

  // The open archive (opened now when it is not yet); nullptr when there is none or it cannot be
  // opened: the user has then been told, once, why (see Tell).
  Archive* Get();
  // Puts an archive problem before the user. Only the first problem is shown until the archive
  // has worked again, so that a broken archive does not ask for attention at every readout.
  void Tell(const std::string& message);
  // The archive has just worked: the next problem is shown again.
  void Worked() { told_ = false; }
  // Shows a read-only archive's reason (once, as Tell).
  void TellIfReadOnly();
  // The message of the last failure to open ("" when it opened).
  const std::string& Problem() const { return problem_; }
  // Closes the file (the next Get opens it again).
  void Close();

 private:
  UserMessages& messages_;
  std::string path_;
  std::unique_ptr<Archive> archive_;
  std::string problem_;
  bool told_ = false;
};

}  // namespace zemat
