// The Windows single-instance guard: a named mutex called after the executable's file name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "station/instance_guard.h"

namespace zemat {
namespace {

std::string UniqueName() { return "zemat-guard-test-" + std::to_string(::GetCurrentProcessId()) + ".exe"; }

TEST(InstanceGuardWin32, SecondCopyOfTheSameProgramSeesTheFirst) {
  const std::string name = UniqueName();
  {
    const InstanceGuard first("C:\\Program Files\\zemat\\" + name);
    EXPECT_FALSE(first.AlreadyRunning());
    const InstanceGuard second(name);  // the mutex goes by file name, not by folder
    EXPECT_TRUE(second.AlreadyRunning());
    const InstanceGuard renamed("copy-" + name);
    EXPECT_FALSE(renamed.AlreadyRunning());
  }
  const InstanceGuard afterEnd(name);
  EXPECT_FALSE(afterEnd.AlreadyRunning());
}

TEST(InstanceGuardWin32, FailureOfAnEarlierCallDoesNotLookLikeASecondCopy) {
  ::SetLastError(ERROR_ALREADY_EXISTS);
  const InstanceGuard guard(UniqueName());
  EXPECT_FALSE(guard.AlreadyRunning());
}

TEST(InstanceGuardWin32, NameWithAFolderSeparatorOfTheOtherKind) {
  // A mutex name must not contain a backslash; a path in either spelling gives the bare name.
  const std::string name = UniqueName();
  const InstanceGuard first("C:/tools/" + name);
  EXPECT_TRUE(InstanceGuard("D:\\" + name).AlreadyRunning());
  EXPECT_FALSE(first.AlreadyRunning());
}

}  // namespace
}  // namespace zemat
