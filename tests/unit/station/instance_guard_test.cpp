/*
 * Checks the single-instance guard on Linux and the choice of the "already running" message. On
 * Linux the guard holds a lock file named after the executable's file name, with any folder part
 * dropped. The file goes in XDG_RUNTIME_DIR, or in /tmp with the user id added when that variable
 * is unset, and the lock is released once the guard is destroyed. The message is chosen from a
 * Windows locale id string or a POSIX locale name. On POSIX the name comes from the first of
 * LC_ALL, LC_MESSAGES and LANG that is set and not empty.
 */
#include "station/instance_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::ScopedEnv;
using testing::ScopedTempDir;

// The Linux lock file; instance_guard_win32_test.cpp tests the Windows mutex.
#ifndef _WIN32
TEST(InstanceGuard, SecondCopyOfTheSameProgramSeesTheFirst) {
  const ScopedTempDir dir;
  // The runtime folder is pointed at a fresh temporary directory, so the lock file's path is known
  // and no other running copy shares it.
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  {
    const InstanceGuard first("/opt/zemat/bin/zemat");
    EXPECT_FALSE(first.AlreadyRunning());
    // Only the file name "zemat" plus ".lock" names the file; the "/opt/zemat/bin" folder plays no
    // part.
    EXPECT_TRUE(std::filesystem::exists(dir / "zemat.lock"));

    const InstanceGuard second("zemat");  // the lock goes by file name, not by folder
    EXPECT_TRUE(second.AlreadyRunning());
    // A copy under another file name is not kept apart.
    const InstanceGuard renamed("zemat-copy");
    // A different file name gives a different lock file, so this guard sees no earlier copy.
    EXPECT_FALSE(renamed.AlreadyRunning());
  }
  // The inner block has ended and all three guards are destroyed, so the lock is free and a new
  // guard counts as first again.
  const InstanceGuard afterEnd("zemat");
  EXPECT_FALSE(afterEnd.AlreadyRunning());
}

TEST(InstanceGuard, WithoutARuntimeFolderTheLockIsPerUserInTmp) {
  // With the variable unset, the lock falls back to /tmp under the name plus "-" plus the user id,
  // as the clean-up below spells out.
  const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  // The process id in the name keeps parallel runs of this test from seeing each other's lock.
  const std::string name = "zemat-guard-test-" + std::to_string(::getpid());
  {
    const InstanceGuard first(name);
    // Both guards are in one process, yet the second still sees the first, so the lock is not
    // shared within a process.
    const InstanceGuard second(name);
    EXPECT_FALSE(first.AlreadyRunning());
    EXPECT_TRUE(second.AlreadyRunning());
  }
  // Deletes the fallback lock file so the test leaves nothing in /tmp.
  std::filesystem::remove("/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock");
}

#endif

const char* const kGerman = "Programm l\xe4uft schon auf diesem Arbeitsplatz!";
const char* const kItalian = "Programma gi\xe0 che funziona!";
const char* const kIsRunning = "Program is already running!";
const char* const kOther = "Program already running!";

TEST(AlreadyRunningMessage, ChosenByTheWindowsLocale) {
  const struct {
    const char* locale;
    const char* message;
  } cases[] = {
      {"00000407", kGerman},   {"00000409", kIsRunning}, {"00000410", kItalian}, {"0000041D", kIsRunning},
      {"0000041d", kIsRunning}, {"00000809", kOther},    {"", kOther},          {"407", kOther},
  };
  // Only the full eight-character id selects a language, and its hex letters match in either case.
  // A short form such as "407", an empty string or an id not listed falls back to kOther.
  for (const auto& c : cases) EXPECT_EQ(AlreadyRunningMessageForWindowsLocale(c.locale), c.message) << c.locale;
}

TEST(AlreadyRunningMessage, ChosenByThePosixLocale) {
  const struct {
    const char* locale;
    const char* message;
  } cases[] = {
      {"de_DE.UTF-8", kGerman}, {"de_AT", kGerman},        {"de", kGerman},         {"it_IT@euro", kItalian},
      {"en_US.UTF-8", kIsRunning}, {"sv_SE", kIsRunning},  {"en_GB.UTF-8", kOther}, {"en", kOther},
      {"C", kOther},           {"POSIX", kOther},          {"", kOther},            {"fr_FR", kOther},
  };
  // For German and Italian the language part alone decides, whatever territory, codeset or
  // modifier follows. English gives kIsRunning only for the US territory, so en_GB and bare "en"
  // get kOther, as do C, POSIX, an empty name and other languages.
  for (const auto& c : cases) EXPECT_EQ(AlreadyRunningMessageForPosixLocale(c.locale), c.message) << c.locale;
}

#ifndef _WIN32
TEST(AlreadyRunningMessage, TakesTheFirstLocaleVariableThatIsSet) {
  const ScopedEnv lang("LANG", "it_IT.UTF-8");
  {
    // An LC_ALL that is set but empty is skipped like an unset one, so LC_MESSAGES decides.
    const ScopedEnv all("LC_ALL", "");
    const ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    EXPECT_EQ(AlreadyRunningMessage(), kGerman);
  }
  const ScopedEnv all("LC_ALL", nullptr);
  const ScopedEnv messages("LC_MESSAGES", nullptr);
  // With LC_ALL and LC_MESSAGES both unset, LANG is the only one left.
  EXPECT_EQ(AlreadyRunningMessage(), kItalian);
  // A non-empty LC_ALL overrides LANG.
  const ScopedEnv allSet("LC_ALL", "sv_SE");
  EXPECT_EQ(AlreadyRunningMessage(), kIsRunning);
}
#endif

}  // namespace
}  // namespace zemat
