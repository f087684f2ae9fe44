// The archive file itself: a foreign or damaged file is refused and left as it was, a newer
// program's archive is only read, a lock or a full disk is reported in plain words and nothing
// stored before is lost.
#include <SQLiteCpp/Database.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

using Kind = ArchiveError::Kind;

// The kind of the error Open throws; nothing when it opens.
std::optional<Kind> OpenFails(const std::string& path, ArchiveOpenOptions options = {}) {
  // The opened archive is discarded at once; only the error matters. Every failure must also name
  // the file in its message.
  try {
    Archive::Open(path, options);
  } catch (const ArchiveError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << "the message names the file: " << error.what();
    return error.kind();
  }
  return std::nullopt;
}

TEST_F(ArchiveTest, AFileThatIsNoArchiveOfOursIsRefusedAndLeftUntouched) {
  {
    auto archive = OpenArchive();
    archive->Store(HostileReadout());
  }
  // The cut and damaged cases are made from this real archive, so they start like a genuine file.
  const std::string ours = ReadBytes(path);
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"text.sqlite", [](const std::string& p) { WriteBytes(p, "Serial;CO\n47012345;12\n"); }},
      {"cut.sqlite", [&](const std::string& p) { WriteBytes(p, ours.substr(0, 100)); }},
      {"damaged.sqlite", [&](const std::string& p) { WriteBytes(p, ours.substr(0, 16) + std::string(ours.size() - 16, '\x5A')); }},
      {"other-program.sqlite",
       [](const std::string& p) {
         SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
         db.exec("CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)");
       }},
      {"other-id.sqlite",
       [](const std::string& p) {
         SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
         // Same user_version as a new archive (2) and a readouts table, but a foreign
         // application_id: the test still expects NotAnArchive.
         db.exec("PRAGMA application_id = 1234; PRAGMA user_version = 2; CREATE TABLE readouts (id INTEGER)");
       }},
  };
  for (const auto& c : cases) {
    const std::string file = folder / c.name;
    c.make(file);
    // Read after the file is made and compared after Open, so any write by Open fails the test.
    const std::string before = ReadBytes(file);
    EXPECT_EQ(OpenFails(file), Kind::NotAnArchive) << c.name;
    EXPECT_EQ(ReadBytes(file), before) << c.name << " was changed";
  }
}

TEST_F(ArchiveTest, ANewerProgramsArchiveIsOnlyRead) {
  ReadoutId id = 0;
  {
    auto archive = OpenArchive();
    id = archive->Store(HostileReadout());
  }
  {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    // A user_version above this program's 2, plus a table this program does not know.
    db.exec("PRAGMA user_version = 7; CREATE TABLE calibrations (id INTEGER PRIMARY KEY)");
  }
  auto archive = OpenArchive();
  EXPECT_TRUE(archive->ReadOnly());
  EXPECT_NE(archive->ReadOnlyReason().find("newer version"), std::string::npos) << archive->ReadOnlyReason();
  ASSERT_EQ(archive->List().size(), 1u);
  EXPECT_TRUE(SameReadout(archive->Load(id)->readout, HostileReadout()));
  try {
    archive->Store(HostileReadout());
    ADD_FAILURE() << "stored into a newer archive";
  } catch (const ArchiveError& error) {
    EXPECT_EQ(error.kind(), Kind::ReadOnly);
  }
  // Delete is refused like Store.
  EXPECT_THROW(archive->Delete(id), ArchiveError);
  // Closes the archive before the file is read directly.
  archive.reset();
  SQLite::Database db(path);
  EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 7) << "never downgraded";
}

TEST_F(ArchiveTest, AMissingFileIsMadeWithItsFolderUnlessOnlyReadingIsAsked) {
  const std::string deep = folder / "data/zemat/readouts.sqlite";
  ArchiveOpenOptions existingOnly;
  // With create off a missing file is Missing; the default options then make it and its nested
  // folders.
  existingOnly.create = false;
  EXPECT_EQ(OpenFails(deep, existingOnly), Kind::Missing);
  EXPECT_FALSE(OpenFails(deep));
  SQLite::Database db(deep);
  // A new archive is in WAL mode with schema version 2.
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
  EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 2);
  // A folder that cannot be made: a file stands where it should be.
  WriteBytes(folder / "plain-file", "x");
  EXPECT_EQ(OpenFails(folder / "plain-file/readouts.sqlite"), Kind::NoPermission);
}

TEST_F(ArchiveTest, AnArchiveHeldByAnotherProgramIsReportedAndStaysUsable) {
  ArchiveOpenOptions quick;
  // Keeps the wait for the lock held below short.
  quick.busyTimeoutMs = 100;
  auto archive = OpenArchive(quick);
  const ReadoutId before = archive->Store(HostileReadout());
  {
    SQLite::Database other(path, SQLite::OPEN_READWRITE);
    // The second connection holds the write lock until ROLLBACK, so the Store in between must fail
    // as Locked.
    other.exec("BEGIN EXCLUSIVE");
    try {
      archive->Store(HostileReadout());
      ADD_FAILURE() << "stored while another program held the file";
    } catch (const ArchiveError& error) {
      EXPECT_EQ(error.kind(), Kind::Locked);
      EXPECT_NE(std::string(error.what()).find("in use by another program"), std::string::npos) << error.what();
    }
    other.exec("ROLLBACK");
  }
  // The refused store left no readout behind.
  EXPECT_EQ(archive->List().size(), 1u);
  EXPECT_TRUE(SameReadout(archive->Load(before)->readout, HostileReadout()));
  EXPECT_NO_THROW(archive->Store(HostileReadout()));
}

TEST_F(ArchiveTest, AFullDiskLosesNothingStoredBefore) {
  ArchiveOpenOptions small;
  // Caps the file at 60 pages, so some store among the 100 fails; the loop stops at the first
  // error.
  small.maxPages = 60;
  auto archive = OpenArchive(small);
  std::vector<ReadoutId> stored;
  std::vector<Readout> kept;
  std::optional<ArchiveError> full;
  for (int i = 0; i < 100 && !full; ++i) {
    try {
      const Readout read = ReadInstrument(1000 + i);
      stored.push_back(archive->Store(read));
      // Pushed only after Store succeeded, so stored[i] and kept[i] always belong together.
      kept.push_back(read);
    } catch (const ArchiveError& error) {
      full = error;
    }
  }
  ASSERT_TRUE(full) << "the limit was never reached";
  EXPECT_EQ(full->kind(), Kind::DiskFull);
  EXPECT_NE(std::string(full->what()).find("full"), std::string::npos) << full->what();
  ASSERT_FALSE(stored.empty());
  archive.reset();

  auto reopened = OpenArchive();
  EXPECT_EQ(reopened->List().size(), stored.size());
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_TRUE(SameReadout(reopened->Load(stored[i])->readout, kept[i]));
  SQLite::Database db(path);
  EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// What goes wrong, or "" when the archive in a read-only folder is still shown and refuses stores.
std::string ReadOnlyFolderProblem(const std::string& sub) {
  const std::string file = sub + "/readouts.sqlite";
  try {
    // Stores one readout while the folder is still writable, then leaves only owner read and exec
    // on it.
    Archive::Open(file)->Store(HostileReadout());
    std::filesystem::permissions(sub, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto archive = Archive::Open(file);
    if (!archive->ReadOnly()) return "opened for writing";
    if (archive->List().size() != 1) return "the readout is not listed";
    try {
      archive->Store(HostileReadout());
      return "stored into a read-only folder";
    } catch (const ArchiveError&) {
    }
  } catch (const std::exception& error) {
    // Any other exception, including one from Open, becomes the reported problem.
    return error.what();
  }
  return "";
}

// The folder stays read-only on return; each caller restores owner_all so the temporary folder can
// be removed.
TEST_F(ArchiveTest, AReadOnlyFolderStillShowsTheArchive) {
  const std::string sub = folder / "ro";
  std::filesystem::create_directories(sub);
  if (geteuid() != 0) {
    EXPECT_EQ(ReadOnlyFolderProblem(sub), "");
    std::filesystem::permissions(sub, std::filesystem::perms::owner_all);
    return;
  }
  // Root writes into any folder: the check runs as nobody in a child process.
  constexpr uid_t kNobody = 65534;
  // 0711 lets the other user pass through the test folder; chown makes sub theirs, so the owner
  // bits set on it apply.
  ASSERT_EQ(chmod(folder.path().c_str(), 0711), 0);
  ASSERT_EQ(chown(sub.c_str(), kNobody, kNobody), 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string problem = "cannot become nobody";
    // setgid comes first, because once the user id is dropped the group can no longer be changed.
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0) problem = ReadOnlyFolderProblem(sub);
    // The child sends the problem text (nothing on success) and exits 0; 2 means the pipe write
    // failed.
    if (write(fds[1], problem.data(), problem.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string problem;
  char buffer[256];
  // Reads until end of file, which comes when the child exits; the parent closed its own write end
  // first so that it can.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(problem, "");
  std::filesystem::permissions(sub, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace zemat::testing
