// The Qt desk: boxes, cursor, popup, clipboard and the waiting of ProcessMessages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include "app/export_progress.h"
#include "station/station.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

// The fixture's box stub hands out its scripted answers in order, so the first AskYesNo returns
// true and the second false. Each of the five calls records exactly one shown entry.
TEST(QtDesk, BoxesCarryTheirTitlesKindsAndConvertedTexts) {
  WindowFixture f;
  f.boxes.answers = {true, false};
  f.Desk().ShowError("Error : Init RS232 on COM3");
  f.Desk().ShowInfo("clear");
  EXPECT_TRUE(f.Desk().AskYesNo("Clear data memory in Instrument?"));
  EXPECT_FALSE(f.Desk().AskYesNo("Clear data memory in Instrument?"));
  // The text is passed as raw single-byte code-page text. The expected text at the end shows that
  // the desk converts it to Unicode before the box shows it.
  f.Desk().ShowGeneralError("Ung\xFCltiges Datum \x93" "01.13.2026\x94");

  ASSERT_EQ(f.boxes.shown.size(), 5u);
  // Kind and title are expected per box, indexed in call order. Both questions share one title.
  const struct {
    BoxKind kind;
    const char* title;
  } expected[] = {{BoxKind::Error, "Fehler"},
                  {BoxKind::Info, "Informationen"},
                  {BoxKind::Question, "Bestätigung"},
                  {BoxKind::Question, "Bestätigung"},
                  {BoxKind::GeneralError, "QVR ZEMAT"}};
  for (size_t i = 0; i < f.boxes.shown.size(); ++i) {
    EXPECT_EQ(f.boxes.shown[i].kind, expected[i].kind) << i;
    EXPECT_EQ(f.boxes.shown[i].title, QString::fromUtf8(expected[i].title)) << i;
  }
  EXPECT_EQ(f.boxes.shown[4].text, QStringLiteral("Ungültiges Datum “01.13.2026”"));
}

// f.urlsOpen decides whether the fixture's URL opener reports success. When it is true, the path
// goes out as a local-file URL and no box appears. When it is false, the desk reports the path in
// one box instead.
TEST(QtDesk, ADocumentWithNoProgramToShowItIsReportedWithItsPath) {
  WindowFixture f;
  f.Desk().OpenDocument("/tmp/ZOR1.CSV");
  ASSERT_EQ(f.openedUrls.size(), 1u);
  EXPECT_EQ(f.openedUrls[0], QUrl::fromLocalFile(QStringLiteral("/tmp/ZOR1.CSV")));
  EXPECT_TRUE(f.boxes.shown.empty());

  f.urlsOpen = false;
  f.Desk().OpenDocument("/tmp/ZOR2.CSV");
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text, QStringLiteral("No program was found to show the document /tmp/ZOR2.CSV"));
}

// SetBusy keeps a depth counter. Two sets and one clear leave depth 1 with the wait cursor still
// up, and the next clear removes it. A further clear at depth 0 is ignored, so BusyDepth stays 0
// instead of going negative.
TEST(QtDesk, TheHourglassIsCountedAndNeverRestoredTooOften) {
  WindowFixture f;
  f.Desk().SetBusy(true);
  f.Desk().SetBusy(true);
  f.Desk().SetBusy(false);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  f.Desk().SetBusy(false);
  f.Desk().SetBusy(false);  // one too many: ignored
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(f.Desk().BusyDepth(), 0);
  {
    // BusyCursor is the scoped form. Construction raises the depth and the destructor at the
    // closing brace lowers it again, as the check after the block shows.
    BusyCursor busy(f.Desk());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDesk, ActivityGoesToTheThirdStatusPanel) {
  WindowFixture f;
  f.Desk().SetActivity(" 12 Prepare records");
  EXPECT_EQ(f.Main().Status().Activity(), QStringLiteral(" 12 Prepare records"));
  f.Desk().SetActivity("-");
  EXPECT_EQ(f.Main().Status().Activity(), QStringLiteral("-"));
}

// The popup has two layouts. With a cancel button it is 284x110 and shows the progress bar.
// Without one it is 284x71 and shows the info label instead.
TEST(ProgressPopup, CancelButtonHeightAndBarFollowEachShow) {
  WindowFixture f;
  ProgressPopup& popup = f.windows->popup;
  QtDesk& desk = f.Desk();

  desk.ShowPopup("Read Database", true);
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.size(), QSize(284, 110));
  EXPECT_TRUE(popup.BtAbbruch->isVisible());
  EXPECT_EQ(popup.LabelTitel->text(), QStringLiteral("Read Database"));
  // Range and position go straight to the bar's maximum and value: range 40 and position 7 give a
  // bar at 7 of 40.
  desk.SetPopupRange(40);
  desk.SetPopupPosition(7);
  EXPECT_FALSE(popup.LabelInfo->isVisible());
  EXPECT_TRUE(popup.Progress->isVisible());
  EXPECT_EQ(popup.Progress->maximum(), 40);
  EXPECT_EQ(popup.Progress->value(), 7);

  // The cancel button sets Cancelled and hides; the next show clears it, brings the text back
  // and hides a cancel button left from before.
  popup.BtAbbruch->click();
  EXPECT_TRUE(desk.PopupCancelled());
  EXPECT_FALSE(popup.isVisible());
  // A show without cancel must reset the cancelled flag left by the click above, hide the old
  // button and bring back an empty info label.
  desk.ShowPopup("Check data", false);
  EXPECT_FALSE(desk.PopupCancelled());
  EXPECT_EQ(popup.size(), QSize(284, 71));
  EXPECT_FALSE(popup.BtAbbruch->isVisible());
  EXPECT_TRUE(popup.LabelInfo->isVisible());
  EXPECT_FALSE(popup.Progress->isVisible());
  EXPECT_EQ(popup.LabelInfo->text(), QString());

  desk.HidePopup();
  // SetPopupText on a hidden popup makes it visible again, so a text update needs no separate
  // ShowPopup.
  desk.SetPopupText("Get Fuel");  // shows a hidden popup again
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.LabelInfo->text(), QStringLiteral("Get Fuel"));
  desk.HidePopup();
}

// Escape is sent to the main window, not the popup. It may cancel only when the popup was shown
// with its cancel button. f.Show() makes the window visible so the key event has a shown target.
TEST(ProgressPopup, EscapeCancelsOnlyWhileThePopupHasItsCancelButton) {
  WindowFixture f;
  f.Show();
  QtDesk& desk = f.Desk();
  desk.ShowPopup("Check data", false);
  QTest::keyClick(&f.Main(), Qt::Key_Escape);
  EXPECT_FALSE(desk.PopupCancelled());
  desk.ShowPopup("Read Database", true);
  QTest::keyClick(&f.Main(), Qt::Key_Escape);
  EXPECT_TRUE(desk.PopupCancelled()) << "Escape in the main window cancels the read";
  desk.HidePopup();
}

TEST(QtDesk, ClipboardGetsUnicodeText) {
  WindowFixture f;
  // SetClipboardText takes single-byte code-page text and puts its Unicode form on the clipboard.
  // Tab and CR LF pass through unchanged.
  ASSERT_TRUE(f.Desk().SetClipboardText("T\xB0" "C\t12,5\r\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("T°C\t12,5\r\n"));
}

TEST(QtDesk, ExportProgressWindowShowsLabelAndBar) {
  WindowFixture f;
  f.Desk().ShowExportProgress("Exporting data", "Processing...", 300, 80, 25);
  ExportProgressWindow& window = f.Desk().ExportProgress();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Exporting data"));
  EXPECT_TRUE(window.ProgressLabel->isVisible());
  EXPECT_GT(window.ProgressBar->y(), window.ProgressLabel->geometry().bottom());
  EXPECT_LE(window.ProgressBar->geometry().bottom(), window.height());
  f.Desk().SetExportProgress(10);
  EXPECT_EQ(window.ProgressBar->value(), 10);
  f.Desk().HideExportProgress();
  EXPECT_FALSE(window.isVisible());
}

// Each AppendCommLog call becomes one line, and a trailing CR is dropped instead of ending a line
// of its own. So four calls give four lines with no empty line at the end, whether or not the
// command carried a CR.
TEST(QtDesk, ACommandsCarriageReturnEndsItsLineInTheCommunicationLog) {
  WindowFixture f;
  f.Desk().AppendCommLog("<R001\r");  // commands are logged as sent, CR included
  f.Desk().AppendCommLog(">QVR 310");
  f.Desk().AppendCommLog("<HWSWGIG360");  // the block read sends its service code without CR
  f.Desk().AppendCommLog("<R002\r");
  EXPECT_EQ(f.windows->commLog.Memo->toPlainText().toStdString(), "<R001\n>QVR 310\n<HWSWGIG360\n<R002");
}

// ProcessMessages sleeps until input or the next tick, and delivers the tick.
class Waiting : public ::testing::Test {
 protected:
  // The pipe's read end is the handle ProcessMessages waits on, and writing one byte makes it
  // readable. The tick callback only counts how often a tick was delivered.
  void SetUp() override {
    ASSERT_EQ(::pipe(pipe_), 0);
    tickId_ = f_.Core().ticks.Add([this] { ++ticks_; });
  }
  // The tick callback captures this, so it is removed before the fixture goes away. Only then are
  // both pipe ends closed.
  void TearDown() override {
    f_.Core().ticks.Remove(tickId_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  // A single byte is enough to make the read end readable. No test reads it back.
  void WriteByte() { ASSERT_EQ(::write(pipe_[1], "x", 1), 1); }

  WindowFixture f_;
  int pipe_[2] = {-1, -1};
  int ticks_ = 0;
  int tickId_ = 0;
};

// The byte is already queued and the tick timer is stopped, so the wait must return at once (under
// 50 ms) without delivering a tick.
TEST_F(Waiting, QueuedInputReturnsAtOnce) {
  WriteByte();
  f_.Main().Ticks().Timer().stop();
  QElapsedTimer clock;
  clock.start();
  f_.Desk().ProcessMessages(pipe_[0]);
  EXPECT_LT(clock.elapsed(), 50);
  EXPECT_EQ(ticks_, 0);
}

// The tick timer is stopped first, so only the byte written 20 ms into the wait can end it.
TEST_F(Waiting, InputArrivingDuringTheWaitEndsItBeforeAnyTick) {
  f_.Main().Ticks().Timer().stop();
  // The window is the timers' context: they must not fire into a later test once it is gone.
  QTimer::singleShot(20, &f_.Main(), [this] { WriteByte(); });
  // If the input were missed, the restarted tick would end the wait and the test fails below.
  QTimer::singleShot(2000, &f_.Main(), [this] { f_.Main().Ticks().Timer().start(); });
  QElapsedTimer clock;
  clock.start();
  f_.Desk().ProcessMessages(pipe_[0]);
  EXPECT_EQ(ticks_, 0);
  EXPECT_LT(clock.elapsed(), 1000);
}

// kNoWaitHandle means there is no input to watch. Both with it and with an empty pipe, only the
// tick ends the wait, and each call must deliver exactly one tick.
TEST_F(Waiting, WithoutInputTheWaitEndsWithExactlyOneTick) {
  for (WaitHandle input : {WaitHandle{kNoWaitHandle}, WaitHandle{pipe_[0]}}) {
    const int before = ticks_;
    f_.Desk().ProcessMessages(input);
    EXPECT_EQ(ticks_, before + 1) << input;
  }
}

}  // namespace
}  // namespace zemat::app::testing
