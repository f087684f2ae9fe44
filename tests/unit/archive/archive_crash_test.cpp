// The program killed in the middle of a store: the archive opens with every earlier readout
// whole and no trace of the half one.
#include <SQLiteCpp/Database.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "unit/archive/archive_fixture.h"

namespace zemat::testing {
namespace {

// Runs `work` in a child process that tells us through a pipe when it is half-way, and is killed
// there with SIGKILL. Returns false when the child never got half-way.
bool KillHalfWay(const std::function<void(int signalFd)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(0);  // not reached when the test works: the parent kills us first
  }
  close(fds[1]);
  char byte = 0;
  const bool halfWay = read(fds[0], &byte, 1) == 1;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  return halfWay && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(ArchiveTest, AStoreKilledHalfWayLeavesEveryEarlierReadoutAndNoHalfOne) {
  const Readout first = ReadInstrument(1000);
  // Larger than SQLite's page cache, so that pages of the half store go to the journal before the
  // commit.
  Readout second = HostileReadout();
  second.grid.SetRowCount(30000);
  for (int r = 0; r < 30000; ++r)
    for (int c = 0; c < 4; ++c) second.grid.SetCell(c, r, "row " + std::to_string(r) + std::string(36, '.'));
  ReadoutId firstId = 0;
  {
    auto archive = OpenArchive();
    firstId = archive->Store(first);
  }
  ASSERT_TRUE(KillHalfWay([&](int signalFd) {
    auto archive = OpenArchive();
    archive->SetBeforeCommit([signalFd] {
      const char byte = 'x';
      if (write(signalFd, &byte, 1) != 1) _exit(2);
      pause();  // killed here, inside the transaction
    });
    archive->Store(second);
  }));
  EXPECT_GT(std::filesystem::file_size(path + "-wal"), 1000000u) << "the half store reached the journal";

  auto archive = OpenArchive();
  const std::vector<ArchiveEntry> entries = archive->List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, firstId);
  EXPECT_TRUE(SameReadout(archive->Load(firstId)->readout, first));
  EXPECT_FALSE(archive->History("CUST-1000").empty());
  SQLite::Database db(path);
  EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM replies WHERE readout_id <> " + std::to_string(firstId)).getInt(), 0);
  for (const char* table : {"grids", "plant_rows", "readout_plants"}) {
    EXPECT_EQ(db.execAndGet(std::string("SELECT count(*) FROM ") + table + " WHERE readout_id <> " +
                            std::to_string(firstId)).getInt(), 0)
        << table;
  }

  // And the archive takes the next readout as usual.
  EXPECT_NO_THROW(archive->Store(second));
}

}  // namespace
}  // namespace zemat::testing
