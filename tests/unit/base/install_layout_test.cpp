// An installed program keeps its settings in the user's folders even when it could write its own
// folder (root, or a prefix the user owns); a portable copy keeps them beside itself.
#include "base/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/settings_file.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

namespace fs = std::filesystem;

class InstallLayout : public ::testing::Test {
 protected:
  InstallLayout() {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zemat" / "help");
    fs::create_directories(portable / "zemat");
  }
  std::string UserSettings() const { return (config.path() / "zemat" / "zemat_it.ini").string(); }

  zemat::testing::ScopedTempDir dir;
  zemat::testing::ScopedTempDir config;
  test::ScopedEnv xdg{"XDG_CONFIG_HOME", config.path().string().c_str()};
  test::ScopedEnv appData{"APPDATA", config.path().string().c_str()};
  fs::path prefix = dir.path() / "usr";
  fs::path portable = dir.path() / "portable";
};

TEST_F(InstallLayout, BinFolderBesideShareZematIsAnInstallation) {
  EXPECT_TRUE(IsInstalledProgramFolder((prefix / "bin").string()));
  EXPECT_TRUE(IsInstalledProgramFolder((prefix / "bin").string() + "/"));
  EXPECT_FALSE(IsInstalledProgramFolder((portable / "zemat").string()));
  EXPECT_FALSE(IsInstalledProgramFolder((prefix / "share").string()));  // not a bin folder
  fs::create_directories(portable / "bin");
  EXPECT_FALSE(IsInstalledProgramFolder((portable / "bin").string()));  // no share/zemat beside it
  EXPECT_FALSE(IsInstalledProgramFolder(""));
}

TEST_F(InstallLayout, InstalledProgramWritesItsSettingsInTheUsersFolder) {
  // The test may run as root, and the temporary prefix is writable anyway: only the layout decides.
  EXPECT_EQ(DefaultSettingsPath((prefix / "bin").string() + "/"), UserSettings());
}

TEST_F(InstallLayout, PortableCopyKeepsItsSettingsBesideItself) {
  const std::string folder = (portable / "zemat").string() + "/";
  EXPECT_EQ(DefaultSettingsPath(folder), folder + "zemat_it.ini");
}

TEST_F(InstallLayout, SettingsFileAlreadyBesideAnInstalledProgramIsKept) {
  std::ofstream(prefix / "bin" / "zemat_it.ini") << "[Settings]\nComport=3\n";
  const std::string folder = (prefix / "bin").string() + "/";
  EXPECT_EQ(DefaultSettingsPath(folder), folder + "zemat_it.ini");
}

}  // namespace
}  // namespace zemat
