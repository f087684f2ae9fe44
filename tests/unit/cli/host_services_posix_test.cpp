// What on a Linux machine gets in the way of a USB-serial cable, seen in fixture folders.
#include "cli/host_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scoped_temp_dir.h"

namespace zemat::cli {
namespace {

namespace fs = std::filesystem;

// Builds a fake process table of folders with comm files and a fake root file system, then has
// InspectHost read those instead of the machine's own.
class HostServicesTest : public ::testing::Test {
 protected:
  void Process(int pid, const std::string& name) {
    fs::create_directories(proc / std::to_string(pid));
    // comm ends in a newline as the kernel's does, so the reader must strip it before comparing
    // names.
    std::ofstream(proc / std::to_string(pid) / "comm") << name << "\n";
  }
  void File(const std::string& path) {
    fs::create_directories((root / path).parent_path());
    // Only the file's existence matters, so it is left empty.
    std::ofstream(root / path) << "";
  }
  HostServices Inspect() const { return InspectHost(proc.string(), root.string()); }
  static bool AnyNoteHas(const std::vector<std::string>& notes, const std::string& text) {
    for (const auto& note : notes)
      if (note.find(text) != std::string::npos) return true;
    return false;
  }

  zemat::testing::ScopedTempDir dir;
  fs::path proc = dir.path() / "proc";
  fs::path root = dir.path() / "root";
};

TEST_F(HostServicesTest, BareMachineNeedsTheDialoutGroup) {
  fs::create_directories(proc);
  const HostServices host = Inspect();
  EXPECT_EQ(host.udevRules, "");
  EXPECT_FALSE(host.modemManagerRunning);
  EXPECT_FALSE(host.brlttyInstalled);
  // With no rules, no ModemManager and no brltty, a single note covers both the missing rules and
  // the dialout group command.
  const auto notes = AdviceFor(host);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(AnyNoteHas(notes, "70-zemat.rules) are not installed"));
  EXPECT_TRUE(AnyNoteHas(notes, "sudo usermod -aG dialout $USER"));
}

TEST_F(HostServicesTest, RulesAreFoundInEachOfUdevsFolders) {
  for (const char* folder : {"etc/udev/rules.d", "usr/lib/udev/rules.d", "lib/udev/rules.d",
                             "usr/local/lib/udev/rules.d", "run/udev/rules.d"}) {
    const std::string file = std::string(folder) + "/70-zemat.rules";
    File(file);
    EXPECT_EQ(Inspect().udevRules, (root / file).string()) << folder;
    fs::remove(root / file);
  }
}

TEST_F(HostServicesTest, ModemManagerWithAndWithoutTheRules) {
  Process(1, "systemd");
  Process(812, "ModemManager");
  HostServices host = Inspect();
  EXPECT_TRUE(host.modemManagerRunning);
  // Without the rules, a running ModemManager is advised to be stopped.
  EXPECT_TRUE(AnyNoteHas(AdviceFor(host), "sudo systemctl stop ModemManager"));

  File("usr/lib/udev/rules.d/70-zemat.rules");
  host = Inspect();
  // With the rules in place it still runs, and the one note asks to keep it off the cables
  // instead.
  const auto notes = AdviceFor(host);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(AnyNoteHas(notes, "tell it to leave the instrument cables alone"));
}

TEST_F(HostServicesTest, BrlttyInstalledOrRunning) {
  File("usr/lib/udev/rules.d/70-zemat.rules");
  File("usr/bin/brltty");
  // brltty on disk alone gives the installed note; a running brltty process then adds the running
  // note and the remove command.
  EXPECT_TRUE(AnyNoteHas(AdviceFor(Inspect()), "brltty (support for Braille displays) is installed"));
  Process(40, "brltty");
  const auto notes = AdviceFor(Inspect());
  EXPECT_TRUE(AnyNoteHas(notes, "is running"));
  EXPECT_TRUE(AnyNoteHas(notes, "sudo apt remove brltty"));
}

}  // namespace
}  // namespace zemat::cli
