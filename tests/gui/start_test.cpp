// The start: command line, the display check and the second copy.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/start_options.h"
#include "app/start_sequence.h"
#include "app/text_codec.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

TEST(StartOptions, ReadsTheScreenshotPageAndSettingsOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string screenshot;
    StartPage page;
    std::string settings;
    bool help;
    bool error;
  };
  // Both "--opt value" and "--opt=value" are accepted; a missing or empty value, an unknown page,
  // an unknown option or a bare argument each set an error.
  const Case cases[] = {
      {{}, "", StartPage::Intro, "", false, false},
      {{"--screenshot", "out.png"}, "out.png", StartPage::Intro, "", false, false},
      {{"--screenshot=out.png", "--page", "b"}, "out.png", StartPage::FamilyB, "", false, false},
      {{"--page=config", "--screenshot", "c.png"}, "c.png", StartPage::Config, "", false, false},
      {{"--page", "a"}, "", StartPage::FamilyA, "", false, false},
      {{"--page", "c"}, "", StartPage::FamilyC, "", false, false},
      {{"--settings", "/tmp/z.ini"}, "", StartPage::Intro, "/tmp/z.ini", false, false},
      {{"--help"}, "", StartPage::Intro, "", true, false},
      {{"--page", "d"}, "", StartPage::Intro, "", false, true},
      {{"--page"}, "", StartPage::Intro, "", false, true},
      {{"--screenshot"}, "", StartPage::Intro, "", false, true},
      {{"--screenshot="}, "", StartPage::Intro, "", false, true},
      {{"--verbose"}, "", StartPage::Intro, "", false, true},
      {{"file.ini"}, "", StartPage::Intro, "", false, true},
  };
  for (const Case& c : cases) {
    const StartOptions options = ParseStartOptions(c.args);
    // Failures are labelled with the first argument, or with (none) when the list is empty.
    const std::string joined = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(!options.error.empty(), c.error) << joined;
    // When an error is expected, the other fields are not checked.
    if (c.error) continue;
    EXPECT_EQ(options.screenshotFile, c.screenshot) << joined;
    EXPECT_EQ(options.page, c.page) << joined;
    EXPECT_EQ(options.settingsFile, c.settings) << joined;
    EXPECT_EQ(options.help, c.help) << joined;
  }
}

TEST(StartOptions, UsageDocumentsTheScreenshotOption) {
  const std::string usage = UsageText();
  // Each word only has to appear somewhere in the usage text.
  for (const char* word : {"--screenshot FILE", "--page", "intro", "config", "--settings FILE"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

TEST(StartSequence, TheGuardTakesTheBareFileName) {
  EXPECT_EQ(ExecutableFileName("/opt/zemat/bin/zemat"), "zemat");
  // Backslashes separate folders as well, so a Windows path also gives its last part.
  EXPECT_EQ(ExecutableFileName("C:\\Programme\\Zemat\\zemat_it.exe"), "zemat_it.exe");
  EXPECT_EQ(ExecutableFileName("zemat-copy"), "zemat-copy");
  // An empty path falls back to the name zemat.
  EXPECT_EQ(ExecutableFileName(""), "zemat");
}

TEST(StartSequence, ASecondCopyShowsExactlyOneMessageAndNoWindow) {
  // The process id makes the guard name unique to this run, so another test program running at the
  // same time is not taken for a copy.
  const std::string name = "zemat-gui-test-" + std::to_string(QCoreApplication::applicationPid());
  const InstanceGuard first(name);
  ASSERT_FALSE(first.AlreadyRunning());
  RecordingBoxes firstBoxes;
  // The first holder is not a second copy, so nothing is shown and the start goes on.
  EXPECT_FALSE(EndIfAlreadyRunning(first, firstBoxes));
  EXPECT_TRUE(firstBoxes.shown.empty());

  const auto windowsBefore = QApplication::topLevelWidgets().size();
  const InstanceGuard second(name);
  RecordingBoxes boxes;
  // A second guard with the same name sees the first, so the start ends after one plain box.
  EXPECT_TRUE(EndIfAlreadyRunning(second, boxes));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Plain);
  // The message is decoded from cp1252 the same way the box shows it.
  EXPECT_EQ(boxes.shown[0].text, FromCp1252(AlreadyRunningMessage()));
  // The second copy creates no top-level widget.
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);

  // Another file name is another program as far as the guard goes.
  const InstanceGuard other(name + "-renamed");
  EXPECT_FALSE(other.AlreadyRunning());
}

}  // namespace
}  // namespace zemat::app::testing
