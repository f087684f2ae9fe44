// The family buttons while an instrument operation runs: nothing can start a second one.
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>

#include "station/station.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

// Gathers the Info, Export and Clear buttons of all three family pages, nine in all.
std::vector<QPushButton*> OperationButtons(MainWindow& main) {
  std::vector<QPushButton*> buttons;
  for (Family page : {Family::A, Family::B, Family::C}) {
    FamilyPage& p = main.FamilyPageOf(page);
    buttons.insert(buttons.end(), {p.BtInfo, p.BtExport, p.BtClear});
  }
  return buttons;
}

// True if any of the nine buttons is enabled; none may be while an operation runs.
bool AnyEnabled(MainWindow& main) {
  for (QPushButton* button : OperationButtons(main)) {
    if (button->isEnabled()) return true;
  }
  return false;
}

TEST(Operations, EveryOperationButtonIsDisabledWhileOneRunsAndEnabledAfter) {
  struct Seen {
    int runs = 0;
    bool enabledBeforeWait = true;
    bool enabledAfterWait = true;
    Family family{};
    Operation operation{};
  } seen;
  // The runner needs the fixture it is passed into, so it reaches it through this pointer, which
  // is set once f exists.
  WindowFixture* fixture = nullptr;
  // This runner stands in for the operation: it records what it was asked to do, then tries inside
  // a wait to start more, and each of those attempts must be refused.
  WindowFixture f([&](Station& station, Family family, Operation operation) {
    ++seen.runs;
    seen.family = family;
    seen.operation = operation;
    MainWindow& main = fixture->Main();
    seen.enabledBeforeWait = AnyEnabled(main);
    // Inside a wait the event loop runs; a click there must not start anything.
    station.desk.ProcessMessages(kNoWaitHandle);
    main.FamilyPageOf(Family::A).BtInfo->click();
    main.FamilyPageOf(Family::B).BtClear->click();
    main.RunOperation(Family::C, Operation::ExecuteExport);  // a click queued before the buttons went grey
    station.desk.ProcessMessages(kNoWaitHandle);
    seen.enabledAfterWait = AnyEnabled(main);
    return Outcome::Done;
  });
  fixture = &f;
  f.Show();
  f.Main().BtFamilyBClick();

  // A single click; runs must stay at one, which proves the nested clicks and the queued call were
  // refused.
  f.Main().FamilyPageOf(Family::B).BtExport->click();

  EXPECT_EQ(seen.runs, 1);
  EXPECT_EQ(seen.family, Family::B);
  EXPECT_EQ(seen.operation, Operation::ExecuteExport);
  EXPECT_FALSE(seen.enabledBeforeWait);
  EXPECT_FALSE(seen.enabledAfterWait);
  // Once the operation has returned, all buttons are enabled again and no operation is marked
  // running.
  for (QPushButton* button : OperationButtons(f.Main())) EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(f.Main().OperationRunning());
}

TEST(Operations, EachButtonRunsItsOwnOperation) {
  std::vector<std::pair<Family, Operation>> calls;
  WindowFixture f([&](Station&, Family family, Operation operation) {
    calls.emplace_back(family, operation);
    return Outcome::Done;
  });
  // Each page is paired with the family its operations run for.
  const std::pair<Family, Family> pages[] = {{Family::A, Family::A}, {Family::B, Family::B}, {Family::C, Family::C}};
  std::vector<std::pair<Family, Operation>> expected;
  for (const auto& [page, family] : pages) {
    FamilyPage& p = f.Main().FamilyPageOf(page);
    p.BtInfo->click();
    p.BtExport->click();
    p.BtClear->click();
    // The clicks run in order, so the calls must match Info, Export and Clear for each family in
    // turn.
    expected.insert(expected.end(), {{family, Operation::StartInfo},
                                     {family, Operation::ExecuteExport},
                                     {family, Operation::ClearMemory}});
  }
  EXPECT_EQ(calls, expected);
}

TEST(Operations, AnOperationThatThrowsIsReportedAndReleasesTheButtons) {
  // The runner throws instead of returning an outcome.
  WindowFixture f([](Station&, Family, Operation) -> Outcome { throw std::runtime_error("Ungültiges Datum"); });
  f.Show();
  f.Main().FamilyPageOf(Family::B).BtExport->click();
  // The exception becomes a single general error box, and the buttons are released.
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].kind, BoxKind::GeneralError);
  for (QPushButton* button : OperationButtons(f.Main())) EXPECT_TRUE(button->isEnabled());
}

TEST(Operations, ClosingDuringAReadAsksThenStopsTheReadAndClosesWhenItHasEnded) {
  // Answering No keeps the window open; answering Yes cancels the read and closes the window once
  // the read has ended.
  const struct {
    bool yes;
    bool closes;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    bool visibleAfterClose = false;
    bool cancelledDuring = false;
    bool exitRequestedDuring = false;
    int formSavesDuring = -1;
    WindowFixture* fixture = nullptr;
    WindowFixture f([&](Station& station, Family, Operation) {
      // Closing from inside the operation asks the question whose answer is scripted in
      // boxes.answers.
      fixture->Main().close();
      station.desk.ProcessMessages(kNoWaitHandle);
      visibleAfterClose = fixture->Main().isVisible();
      cancelledDuring = station.desk.PopupCancelled();
      exitRequestedDuring = station.exitRequested;
      formSavesDuring = fixture->store.formSaves;
      return Outcome::Done;
    });
    fixture = &f;
    f.boxes.answers = {c.yes};
    f.Show();
    f.Main().FamilyPageOf(Family::B).BtExport->click();
    ASSERT_EQ(f.boxes.shown.size(), 1u);
    EXPECT_EQ(f.boxes.shown[0].text, QStringLiteral("A read is running. Stop it and exit?"));
    EXPECT_TRUE(visibleAfterClose) << "the window waits for the read to end";
    EXPECT_EQ(cancelledDuring, c.yes) << "the read sees its cancel";
    EXPECT_EQ(exitRequestedDuring, c.yes) << "and exports nothing";
    // The form storage is not written while the read is still running.
    EXPECT_EQ(formSavesDuring, 0);
    // The deferred close runs on the event pass after the operation returns.
    QApplication::processEvents();
    EXPECT_EQ(f.Main().isVisible(), !c.closes);
    EXPECT_EQ(f.store.formSaves, c.closes ? 1 : 0);
  }
}

TEST(Operations, TheConfigurationPageDoesNotProbeThePortAnOperationHolds) {
  int probes = 0;
  WindowFixture* fixture = nullptr;
  WindowFixture f([&](Station&, Family, Operation) {
    // The held port is set to 5, so any probe from the configuration page would change it and be
    // counted.
    const int before = fixture->Core().exchange.ExchangePort;
    fixture->Core().exchange.ExchangePort = 5;
    fixture->Main().BtConfigClick();
    probes += fixture->Core().exchange.ExchangePort != 5 ? 1 : 0;
    // Restores the port, so the rest of the run sees the fixture's own value.
    fixture->Core().exchange.ExchangePort = before;
    return Outcome::Done;
  });
  fixture = &f;
  f.Show();
  f.Main().FamilyPageOf(Family::A).BtExport->click();
  EXPECT_EQ(probes, 0);
  // The page switch still happens and sets the visit flag; only the probe is left out.
  EXPECT_EQ(f.Main().CurrentPage(), MainWindow::PageId::Konfig);
  EXPECT_TRUE(f.Main().ConfigVisited());
}

}  // namespace
}  // namespace zemat::app::testing
