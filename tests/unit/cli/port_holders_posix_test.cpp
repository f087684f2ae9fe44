// Who holds a busy port: the lock table and the open descriptors of a /proc tree.
#include "cli/port_holders.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/scoped_temp_dir.h"

namespace zemat::cli {
namespace {

namespace fs = std::filesystem;

class PortHolders : public ::testing::Test {
 protected:
  PortHolders() {
    fs::create_directories(proc);
    fs::create_directories(dir.path() / "dev");
    std::ofstream(device) << "";
    std::ofstream(other) << "";
  }
  void Process(int pid, const std::string& name) {
    fs::create_directories(proc / std::to_string(pid) / "fd");
    std::ofstream(proc / std::to_string(pid) / "comm") << name << "\n";
  }
  void OpenFile(int pid, int fd, const fs::path& target) {
    fs::create_symlink(target, proc / std::to_string(pid) / "fd" / std::to_string(fd));
  }
  // The kernel's line for a lock on `file`: its file system's device in hex and its inode.
  static std::string LockLine(int number, int pid, const fs::path& file, bool waiter = false) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    char line[200];
    std::snprintf(line, sizeof line, "%d: %sFLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", number,
                  waiter ? "-> " : "", pid, ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return line;
  }

  zemat::testing::ScopedTempDir dir;
  fs::path proc = dir.path() / "proc";
  fs::path device = dir.path() / "dev" / "ttyUSB0";
  fs::path other = dir.path() / "dev" / "ttyUSB1";
};

TEST_F(PortHolders, FromTheLockTableAndTheOpenDescriptors) {
  Process(4242, "zemat-export");
  Process(17, "minicom");
  Process(99, "bash");
  Process(5, "cat");
  OpenFile(17, 3, device);
  OpenFile(99, 1, other);
  OpenFile(4242, 4, device);  // found both ways, listed once
  std::ofstream(proc / "locks") << LockLine(1, 4242, device) << LockLine(2, 99, other)
                                << LockLine(3, 5, device, true)  // waits for the lock, holds nothing
                                << "4: POSIX  ADVISORY  WRITE garbage\n";
  const auto holders = FindPortHolders(proc.string(), device.string());
  EXPECT_EQ(holders, (std::vector<PortHolder>{{17, "minicom"}, {4242, "zemat-export"}}));
  EXPECT_EQ(DescribeHolders(holders), "minicom (pid 17), zemat-export (pid 4242)");
}

TEST_F(PortHolders, DeviceReachedThroughALinkIsTheSameDevice) {
  Process(8, "ModemManager");
  OpenFile(8, 9, device);
  fs::create_symlink(device, dir.path() / "dev" / "by-id");
  EXPECT_EQ(FindPortHolders(proc.string(), (dir.path() / "dev" / "by-id").string()),
            (std::vector<PortHolder>{{8, "ModemManager"}}));
}

TEST_F(PortHolders, NothingVisibleGivesNoHolders) {
  Process(3, "sshd");  // another user's process: its fd folder cannot be read (here: is empty)
  EXPECT_TRUE(FindPortHolders(proc.string(), device.string()).empty());
  EXPECT_TRUE(FindPortHolders((dir.path() / "no-proc").string(), device.string()).empty());
  EXPECT_TRUE(FindPortHolders(proc.string(), (dir.path() / "dev" / "missing").string()).empty());
  EXPECT_EQ(DescribeHolders({}), "");
}

TEST_F(PortHolders, ThisProcessesLockOnTheRealSystem) {
  // The real /proc/locks format: the lock this program takes on a port it opens.
  const int fd = ::open(device.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto holders = FindPortHolders("/proc", device.string());
  ::close(fd);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].pid, ::getpid());
}

}  // namespace
}  // namespace zemat::cli
