// The main window's page switching and when it writes the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "instruments/driver.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

using PageId = MainWindow::PageId;

// Every value label a family page can carry; the tests fill or check all of them, so any label
// that is not emptied or decoded shows up as a failure.
constexpr ValueLabel kAllLabels[] = {ValueLabel::Unit, ValueLabel::SerialNo, ValueLabel::Version, ValueLabel::Capacity,
                                     ValueLabel::Used, ValueLabel::Measurements, ValueLabel::Extra};

TEST(MainWindow, StartsOnTheIntroPageWithDashedLabelsAndTheStatusPanels) {
  WindowFixture f;
  f.Show();
  EXPECT_EQ(f.Main().CurrentPage(), PageId::Intro);
  EXPECT_EQ(f.Main().size(), QSize(658, 481));
  EXPECT_EQ(f.Main().windowTitle(), QStringLiteral("Halvorn QVR   .   ZEMAT it 3.2,004"));
  EXPECT_EQ(f.Main().FamilyPageOf(Family::B).Value(ValueLabel::Unit), QStringLiteral("-"));
  EXPECT_EQ(f.Main().FamilyPageOf(Family::A).Value(ValueLabel::Capacity), QStringLiteral("-"));
  EXPECT_FALSE(f.Main().Status().User().isEmpty());
  EXPECT_TRUE(f.Main().Status().Folder().endsWith(QLatin1Char('/')));
  // The core must be reading the same settings path that the fixture gave the window.
  EXPECT_EQ(f.Core().settingsPath, f.settingsPath);
}

TEST(MainWindow, WhatLoadingTheSettingsLeftOutIsToldOnceTheWindowStands) {
  MemoryStore store;
  // The store returns default settings along with two load warnings, as a parse that skipped lines
  // would leave them.
  store.file = Settings{};
  store.loadWarnings = {"Line 1 of /x/zemat_it.ini is not a section: [Ports",
                        "Line 9 of /x/zemat_it.ini is not a section: [FIELDS"};
  WindowFixture f({}, &store);
  // Counts only the error boxes that report a section problem, so other boxes shown at start are
  // not counted.
  auto told = [&f] {
    int n = 0;
    for (const ShownBox& box : f.boxes.shown)
      if (box.kind == BoxKind::Error && box.text.contains(QStringLiteral("is not a section"))) ++n;
    return n;
  };
  EXPECT_EQ(told(), 0) << "nothing is shown before the window stands";
  f.Show();
  // The warnings appear only after the window is shown, once the event loop has run.
  QApplication::processEvents();
  ASSERT_EQ(told(), 1) << "one box for all of them";
  for (const ShownBox& box : f.boxes.shown) {
    if (box.kind == BoxKind::Error && box.text.contains(QStringLiteral("is not a section"))) {
      // Both warnings share one box, in load order, joined by a newline.
      EXPECT_EQ(box.text, QStringLiteral("Line 1 of /x/zemat_it.ini is not a section: [Ports\n"
                                         "Line 9 of /x/zemat_it.ini is not a section: [FIELDS"));
    }
  }
  // Switching pages and running the loop again must not bring the warnings back.
  f.Main().BtConfigClick();
  f.Main().BtCustomerClick();
  QApplication::processEvents();
  EXPECT_EQ(told(), 1) << "told once";
}

TEST(MainWindow, HasOnePageForEveryDriverHeadedByItsCaption) {
  WindowFixture f;
  // Pages are counted by type among the window's children, so a driver without its own page fails
  // the count.
  EXPECT_EQ(f.Main().findChildren<FamilyPage*>().size(), static_cast<qsizetype>(InstrumentDrivers().size()));
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    FamilyPage& page = f.Main().FamilyPageOf(driver->family);
    EXPECT_EQ(page.Which(), driver->family);
    // The heading is found by its object name and must carry the driver's caption exactly.
    const auto* heading = page.findChild<QLabel*>(QStringLiteral("heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text().toStdString(), driver->caption);
  }
}

TEST(MainWindow, EnteringAFamilyPageEmptiesItsLabelsEvenAfterAnInfoFilledThem) {
  WindowFixture f;
  f.Show();
  struct Case {
    Family page;
    void (MainWindow::*button)();
    PageId shown;
  };
  // Each case pairs a family with its button (family A's is the customer button) and the page id
  // that button must show.
  const Case cases[] = {{Family::A, &MainWindow::BtCustomerClick, PageId::FamilyA},
                        {Family::B, &MainWindow::BtFamilyBClick, PageId::FamilyB},
                        {Family::C, &MainWindow::BtFamilyCClick, PageId::FamilyC}};
  for (const Case& c : cases) {
    // The labels are filled through the desk first, so they can only be blank afterwards if
    // entering the page empties them.
    for (ValueLabel label : kAllLabels) f.Desk().SetLabel(c.page, label, "filled");
    (f.Main().*c.button)();
    EXPECT_EQ(f.Main().CurrentPage(), c.shown);
    for (ValueLabel label : kAllLabels) EXPECT_EQ(f.Main().FamilyPageOf(c.page).Value(label), QString());
    // Leaving and coming back empties them again.
    f.Desk().SetLabel(c.page, ValueLabel::Unit, "RZ470 Plus");
    // Going to the configuration page and back counts as leaving, and re-entering must empty the
    // label again.
    f.Main().BtConfigClick();
    (f.Main().*c.button)();
    EXPECT_EQ(f.Main().FamilyPageOf(c.page).Value(ValueLabel::Unit), QString());
  }
}

TEST(MainWindow, ValueLabelsShowWindows1252Texts) {
  WindowFixture f;
  // \xB0 and \x80 are the degree and euro signs in Windows-1252, so the label must decode the
  // bytes as cp1252 rather than Latin-1.
  f.Desk().SetLabel(Family::C, ValueLabel::SerialNo, "Nr\xB0 12 \x80");
  EXPECT_EQ(f.Main().FamilyPageOf(Family::C).Value(ValueLabel::SerialNo), QStringLiteral("Nr° 12 €"));
  // Family B has no capacity label; the request is ignored rather than shown elsewhere.
  f.Desk().SetLabel(Family::B, ValueLabel::Capacity, "999");
  // Every label of the page is checked, so the text must not appear on any of them.
  for (ValueLabel label : kAllLabels) EXPECT_NE(f.Main().FamilyPageOf(Family::B).Value(label), QStringLiteral("999"));
}

// The settings file is written when the configuration page has been visited and is then left.
enum class Step { Config, FamilyA, FamilyB, FamilyC, Help, Exit, Close };

// Maps each step to the button click or close call it stands for.
void Apply(WindowFixture& f, Step step) {
  switch (step) {
    case Step::Config: f.Main().BtConfigClick(); break;
    case Step::FamilyA: f.Main().BtCustomerClick(); break;
    case Step::FamilyB: f.Main().BtFamilyBClick(); break;
    case Step::FamilyC: f.Main().BtFamilyCClick(); break;
    case Step::Help: f.Main().BtHelpClick(); break;
    case Step::Exit: f.Main().BtExitClick(); break;
    case Step::Close: f.Main().close(); break;
  }
}

TEST(MainWindow, WritesTheSettingsOnlyWhenTheConfigurationPageIsLeftAfterAVisit) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int saves;
  };
  // For example Config, FamilyB, FamilyC, FamilyA saves once: the first family button after the
  // visit writes and clears the flag, and the later buttons find nothing to write.
  const Case cases[] = {
      {"family buttons without a visit", {Step::FamilyA, Step::FamilyB, Step::FamilyC}, 0},
      {"configuration then a family button", {Step::Config, Step::FamilyA}, 1},
      {"only the first family button after a visit", {Step::Config, Step::FamilyB, Step::FamilyC, Step::FamilyA}, 1},
      {"configuration twice then close", {Step::Config, Step::Config, Step::Close}, 1},
      {"configuration then help", {Step::Config, Step::Help}, 1},
      {"configuration then exit", {Step::Config, Step::Exit}, 1},
      {"two visits, two saves", {Step::Config, Step::FamilyA, Step::Config, Step::FamilyC}, 2},
      {"close without a visit", {Step::FamilyA, Step::Close}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh fixture, so its save count starts at zero.
    WindowFixture f;
    f.Show();
    for (Step step : c.steps) Apply(f, step);
    EXPECT_EQ(f.store.saves, c.saves);
    // No sequence leaves the visit flag set.
    EXPECT_FALSE(f.Main().ConfigVisited());
    // Every write, however many there are, must go to the fixture's own settings path.
    for (const std::string& path : f.store.pathsUsed) EXPECT_EQ(path, f.settingsPath);
  }
}

TEST(MainWindow, ClosingWritesTheFormStorageOnce) {
  WindowFixture f;
  f.Show();
  f.Main().close();
  EXPECT_FALSE(f.Main().isVisible());
  EXPECT_EQ(f.store.formSaves, 1);
  f.windows.reset();  // the destructor must not write it a second time
  EXPECT_EQ(f.store.formSaves, 1);
}

TEST(MainWindow, AFailedSaveIsReportedAndAbandonsThePageSwitchOnce) {
  WindowFixture f;
  f.Show();
  f.store.failSave = true;
  // Leaving the configuration page starts the save, and the store makes it fail.
  f.Main().BtConfigClick();
  f.Main().BtCustomerClick();

  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].kind, BoxKind::GeneralError);
  EXPECT_EQ(f.boxes.shown[0].title, QStringLiteral("QVR ZEMAT"));
  EXPECT_EQ(f.boxes.shown[0].text, QString::fromStdString("In " + f.settingsPath + " kann nicht geschrieben werden"));
  // The switch is abandoned and the window stays on the configuration page.
  EXPECT_EQ(f.Main().CurrentPage(), PageId::Konfig);
  EXPECT_FALSE(f.Main().ConfigVisited());

  // The flag is cleared all the same: the second try goes ahead without writing.
  f.Main().BtCustomerClick();
  EXPECT_EQ(f.Main().CurrentPage(), PageId::FamilyA);
  // The failed attempt is the one counted save; the second click adds none.
  EXPECT_EQ(f.store.saves, 1);
  EXPECT_EQ(f.boxes.shown.size(), 1u);
}

TEST(MainWindow, AFailedSaveKeepsTheWindowOpenOnClose) {
  WindowFixture f;
  f.Show();
  f.store.failSave = true;
  f.Main().BtConfigClick();
  f.Main().close();
  // The failed save stops the close, so the form storage is not written yet.
  EXPECT_TRUE(f.Main().isVisible());
  EXPECT_EQ(f.store.formSaves, 0);
  // The failed try cleared the visit flag, so the second close goes through and writes the form
  // storage once.
  f.Main().close();
  EXPECT_FALSE(f.Main().isVisible());
  EXPECT_EQ(f.store.formSaves, 1);
}

TEST(MainWindow, AFailedFormStorageSaveIsReportedAndTheWindowClosesAnyway) {
  WindowFixture f;
  f.Show();
  f.store.failFormSave = true;
  f.Main().close();
  // Unlike a failed settings save, a failed form storage save does not stop the close.
  EXPECT_FALSE(f.Main().isVisible());
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].kind, BoxKind::GeneralError);
}

TEST(MainWindow, HelpOpensTheShippedPageAtTopic101OrSaysItIsMissing) {
  WindowFixture f;
  f.Show();
  f.Main().BtHelpClick();
  // The test program's folder has no help beside it.
  if (f.openedUrls.empty()) {
    // Without the help file, one error box is shown and no URL is opened.
    ASSERT_EQ(f.boxes.shown.size(), 1u);
    EXPECT_EQ(f.boxes.shown[0].kind, BoxKind::Error);
  } else {
    // With the help present, the first URL opened carries the topic anchor.
    EXPECT_EQ(f.openedUrls[0].fragment(), QStringLiteral("context-101"));
  }
}

TEST(MainWindow, CtrlLShowsTheCommunicationLog) {
  WindowFixture f;
  f.Show();
  f.Main().activateWindow();
  // The shortcut reaches only the active window, so the test waits until Qt reports the window
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Main()));
  EXPECT_FALSE(f.Desk().CommLogVisible());
  // The log text is cp1252 like the labels, so \xB0 must show as a degree sign.
  f.Desk().AppendCommLog("R001 -> QVR 310\xB0");
  QTest::keyClick(&f.Main(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(f.Desk().CommLogVisible());
  EXPECT_EQ(f.windows->commLog.windowTitle(), QStringLiteral("Kommunikation"));
  EXPECT_EQ(f.windows->commLog.Memo->toPlainText(), QStringLiteral("R001 -> QVR 310°"));
  EXPECT_TRUE(f.windows->commLog.Memo->isReadOnly());
}

}  // namespace
}  // namespace zemat::app::testing
