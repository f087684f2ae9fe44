/*
 * Finds the processes holding a device file by two routes that FindPortHolders merges. The first
 * reads the lock lines of the proc folder's locks file and matches them by device number and
 * inode. The second stats every open descriptor under each numeric proc entry. The pids from both
 * are sorted, made unique and named from their comm file, and DescribeHolders joins the result
 * into one text.
 */
#include "cli/port_holders.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zemat::cli {

namespace {

namespace fs = std::filesystem;

bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ProcessName(const std::string& procDir, int pid) {
  std::ifstream in(procDir + "/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  // An unreadable or empty comm file gives "pid 17" for pid 17, so every holder has a name.
  return name.empty() ? std::string("pid ") + std::to_string(pid) : name;
}

// A <proc>/locks line: "1: FLOCK  ADVISORY  WRITE 4242 00:05:87 0 EOF", where 00:05 is the file
// system's device in hex and 87 the inode. Waiters carry "->" after the number and hold nothing.
bool LockOn(const std::string& line, const struct stat& device, int& pid) {
  std::istringstream in(line);
  std::string number, kind, mode, access, pidText, file;
  if (!(in >> number >> kind) || kind == "->") return false;
  if (!(in >> mode >> access >> pidText >> file) || !IsNumber(pidText)) return false;
  unsigned major = 0, minor = 0;
  unsigned long long inode = 0;
  char colon1 = 0, colon2 = 0;
  std::istringstream id(file);
  // Major and minor are read in hex and the inode back in decimal, so "00:05:87" gives 0, 5 and
  // 87. A field without two colons is rejected.
  if (!(id >> std::hex >> major >> colon1 >> minor >> colon2 >> std::dec >> inode) || colon1 != ':' || colon2 != ':')
    return false;
  if (inode != static_cast<unsigned long long>(device.st_ino)) return false;
  if (major != ::major(device.st_dev) || minor != ::minor(device.st_dev)) return false;
  pid = std::atoi(pidText.c_str());
  // The pid text is all digits by now; a pid of 0 is refused.
  return pid > 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::vector<PortHolder> FindPortHolders(const std::string& procDir, const std::string& device) {
  struct stat target {};
  // A device that cannot be stat'ed has no holders, and proc is not read at all.
  if (::stat(device.c_str(), &target) != 0) return {};
  std::vector<int> pids;

  std::ifstream locks(procDir + "/locks");
  for (std::string line; std::getline(locks, line);) {
    int pid = 0;
    if (LockOn(line, target, pid)) pids.push_back(pid);
  }

  std::error_code ec;
  // Errors end the walk instead of throwing, so an unreadable proc folder still yields the lock
  // holders found above.
  for (fs::directory_iterator it(procDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsNumber(name)) continue;
    std::error_code fdError;  // another user's process: its fd folder cannot be read, skip it
    for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
         fd.increment(fdError)) {
      struct stat opened {};
      // stat follows the fd link, so a descriptor opened through another name of the device still
      // matches by device and inode. One match is enough for a process.
      if (::stat(fd->path().c_str(), &opened) == 0 && SameFile(opened, target)) {
        pids.push_back(std::atoi(name.c_str()));
        break;
      }
    }
  }

  // A process found both by a lock and by a descriptor, or holding two locks, is listed once.
  std::sort(pids.begin(), pids.end());
  pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
  std::vector<PortHolder> holders;
  for (const int pid : pids) holders.push_back({pid, ProcessName(procDir, pid)});
  return holders;
}

std::string DescribeHolders(const std::vector<PortHolder>& holders) {
  std::string text;
  for (const auto& holder : holders) {
    if (!text.empty()) text += ", ";
    text += holder.name + " (pid " + std::to_string(holder.pid) + ")";
  }
  return text;
}

}  // namespace zemat::cli
