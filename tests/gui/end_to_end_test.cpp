// The window end to end, as a technician uses it: clicks on the real window, the real core and
// its serial ports, and simulated instruments on pseudo-terminals published as their USB cables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "live_window.h"
#include "sim/family_a_model.h"
#include "sim/family_b_model.h"
#include "support/simulators/simulated_instrument.h"

namespace zemat::app::testing {
namespace {

using PageId = MainWindow::PageId;
using zemat::testing::SimulatedInstrument;
using Labels = std::map<ValueLabel, QString>;

// Every value label a family page shows. LabelsOf reads each of them, so a label left out here
// would go unchecked.
constexpr ValueLabel kAllLabels[] = {ValueLabel::Unit,     ValueLabel::SerialNo, ValueLabel::Version,
                                     ValueLabel::Capacity, ValueLabel::Used,     ValueLabel::Measurements,
                                     ValueLabel::Extra};

// What the simulators' built-in memories report.
const Labels kQvr310Info = {{ValueLabel::Unit, "QVR 310"},  {ValueLabel::SerialNo, "KRYE-0123"},
                            {ValueLabel::Version, "V3.10"}, {ValueLabel::Capacity, "250"},
                            {ValueLabel::Used, "012"},      {ValueLabel::Measurements, "007"},
                            {ValueLabel::Extra, ""}};
// Family B reports no capacity, so that label is expected to be empty, unlike family A's 250.
const Labels kRz470Info = {{ValueLabel::Unit, "RZ470"},    {ValueLabel::SerialNo, "47012345"},
                           {ValueLabel::Version, "V2.10"}, {ValueLabel::Capacity, ""},
                           {ValueLabel::Used, "2"},        {ValueLabel::Measurements, "5"},
                           {ValueLabel::Extra, "0"}};
const Labels kWl9100Info = {{ValueLabel::Unit, "WL9100"},   {ValueLabel::SerialNo, "C-004711"},
                            {ValueLabel::Version, "V2.10"}, {ValueLabel::Capacity, ""},
                            {ValueLabel::Used, "3"},        {ValueLabel::Measurements, "8"},
                            {ValueLabel::Extra, "0"}};

// Reads all seven labels of the page into a map keyed by label.
Labels LabelsOf(FamilyPage& page) {
  Labels labels;
  for (ValueLabel label : kAllLabels) labels[label] = page.Value(label);
  return labels;
}

// The labels as one text, "Unit=QVR 310, Ser.Nr.=KRYE-0123, ...", so that a failure reads plainly.
std::string Describe(const Labels& labels) {
  // Iterating a std::map yields the labels in key order. So two Labels with the same content
  // always give the same text and can be compared as strings.
  static const std::map<ValueLabel, const char*> kNames = {
      {ValueLabel::Unit, "Unit"},         {ValueLabel::SerialNo, "Ser.Nr."}, {ValueLabel::Version, "Version"},
      {ValueLabel::Capacity, "Capacity"}, {ValueLabel::Used, "Used"},        {ValueLabel::Measurements, "Meas."},
      {ValueLabel::Extra, "Extra"}};
  std::string text;
  for (const auto& [label, value] : labels) {
    text += (text.empty() ? "" : ", ") + std::string(kNames.at(label)) + "=" + value.toStdString();
  }
  return text;
}

// Comparing the described texts instead of the maps makes a failure print every label side by
// side.
void ExpectLabels(FamilyPage& page, const Labels& expected) { EXPECT_EQ(Describe(LabelsOf(page)), Describe(expected)); }

// Three buttons on each of the three family pages, nine in all. That is the count expected
// whenever no operation runs.
std::vector<QPushButton*> OperationButtons(MainWindow& main) {
  std::vector<QPushButton*> buttons;
  for (Family page : {Family::A, Family::B, Family::C}) {
    FamilyPage& p = main.FamilyPageOf(page);
    buttons.insert(buttons.end(), {p.BtInfo, p.BtExport, p.BtClear});
  }
  return buttons;
}

int EnabledOperationButtons(MainWindow& main) {
  int enabled = 0;
  for (QPushButton* button : OperationButtons(main)) enabled += button->isEnabled() ? 1 : 0;
  return enabled;
}

// Sends a left mouse press and release through the event system, as a user would.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// `look` runs inside the operation that the next click starts: a zero timer fires at the first
// event processing, which is the operation's first wait for the instrument. It dies with `window`.
void InsideTheNextOperation(MainWindow& window, std::function<void()> look) {
  // The window is the timer's context, so the callback never runs if the window is destroyed
  // first.
  QTimer::singleShot(0, &window, std::move(look));
}

QStringList ReadLines(const QString& path) {
  QFile file(path);
  // A file that cannot be read yields one line naming it, so the line comparisons fail with a
  // readable message instead of an empty list.
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("(cannot read %1)").arg(path)};
  // Reading the file as Latin-1 keeps each byte as one character. Splitting on CR LF leaves an
  // empty last element after the final line end, which is removed below.
  QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// The window after an operation, for a look with the eyes: saved when ZEMAT_GUI_SCREENSHOT_DIR is set.
void SaveScreenshot(QWidget& window, const char* name) {
  // Nothing is written unless the variable is set, so a plain run leaves no files behind.
  const QString folder = qEnvironmentVariable("ZEMAT_GUI_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

const std::string kConfirmClear = "Bestätigung: Clear data memory in Instrument?\n";
const std::string kReadFirstA =
    "Bestätigung: QVR 310 KRYE-0123: 7 records stored, not archived.\n"
    "Read and archive them before the memory is cleared?";
// The confirmation names the unit, the serial number and the count of records not yet archived.
const std::string kConfirmClearA = kConfirmClear + "QVR 310 KRYE-0123: 7 records stored, not archived.";
const std::string kReadFirstB =
    "Bestätigung: RZ470 47012345: 5 records stored, not archived.\n"
    "Read and archive them before the memory is cleared?";
const std::string kConfirmClearB = kConfirmClear + "RZ470 47012345: 5 records stored, not archived.";
// The format dialog, then the save dialog; no message.
const std::string kExportDialogs = "Exporting data / Save document";
// The format and save dialogs, then the message saying where the document went.
std::string ExportDialogsSaving(int rows, const QString& path) {
  // The info box uses the same "Saved N rows to path" text that the status panel shows after an
  // export.
  return kExportDialogs + " / Informationen: Saved " + std::to_string(rows) + " rows to " + path.toStdString();
}

// ---- family A ----

TEST(EndToEndFamilyA, StartInfoFillsTheLabelsAndLocksEveryOperationButtonWhileItRuns) {
  SimulatedInstrument qvr('a');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  EXPECT_EQ(w.Main().Ports().CableLabel, "USB-Cable (COM33)");
  Click(w.Main().Bar().BtCustomer);
  ASSERT_EQ(w.Main().CurrentPage(), PageId::FamilyA);
  FamilyPage& page = w.PageOf(Family::A);
  // The port closes are counted before the run, so the wait at the end can tell that this
  // operation closed the port.
  const int closesBefore = qvr.Runner().PortCloses();

  struct {
    bool looked = false;
    bool running = false;
    int enabledButtons = -1;
    bool hourglass = false;
  } during;
  // The results are stored and asserted only after the click returns. That way a look that never
  // ran fails through looked instead of passing silently.
  InsideTheNextOperation(w.Main(), [&] {
    during.looked = true;
    during.running = w.Main().OperationRunning();
    during.enabledButtons = EnabledOperationButtons(w.Main());
    during.hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // A second operation cannot start meanwhile: with no family C cable it would say so.
    Click(w.PageOf(Family::C).BtInfo);
  });
  // The checks right after this click show that it returns only once the whole operation has
  // finished, including the look queued above.
  Click(page.BtInfo);

  ASSERT_TRUE(during.looked);
  EXPECT_TRUE(during.running) << "the look came too early or too late";
  EXPECT_EQ(during.enabledButtons, 0);
  EXPECT_TRUE(during.hourglass);

  ExpectLabels(page, kQvr310Info);
  EXPECT_EQ(w.dialogs.Shown(), "");
  // After the operation all nine buttons are enabled again, and the hourglass and busy depth are
  // back to none.
  EXPECT_EQ(EnabledOperationButtons(w.Main()), 9);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w.Desk().BusyDepth(), 0);
  // qWaitFor keeps processing events until the simulator counts a new close or the wait times out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return qvr.Runner().PortCloses() > closesBefore; }))
      << "the instrument saw its port closed";
  SaveScreenshot(w.Main(), "family_a_info.png");
}

// Heading and first measurement of the simulated database with five fields, units in the
// headings, point decimals and four-digit years. The database holds a test series, so the
// headings are the Italian ones with "Prova" over the row labels; the empty last column stays.
TEST(EndToEndFamilyA, ExecuteExportWritesTheCsvFileTheSettingsDescribe) {
  SimulatedInstrument qvr('a');
  // The five column indices give the five data columns in the headings below, after the Prova
  // column.
  LiveWindow w(SettingsFileText({0, 2, 3, 7, 18}, {"CBDimension_Checked=True", "RGrpdeci_ItemIndex=1",
                                                   "RGrpYear_ItemIndex=0", "RGrpDate_ItemIndex=0"}));
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtCustomer);
  // Answers are queued in the order the dialogs open: first the format dialog, then the save
  // dialog.
  w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
  w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("readout.csv")));

  Click(w.PageOf(Family::A).BtExport);

  // Seven rows, matching the seven measurements that the info labels report for this memory.
  EXPECT_EQ(w.dialogs.Shown(), ExportDialogsSaving(7, w.FilePath("readout.csv")));
  EXPECT_EQ(w.Main().Status().Activity().toStdString(), "Saved 7 rows to " + w.FilePath("readout.csv").toStdString());
  const QStringList lines = ReadLines(w.FilePath("readout.csv"));
  ASSERT_GE(lines.size(), 2);
  // Text headings are quoted with two trailing spaces, and units follow after a slash. The
  // trailing comma is the empty last column.
  EXPECT_EQ(lines[0], QStringLiteral("Prova,\"N.matricola  \",\"Data/ora  \",\"Combustibile  \",\"O2  / Vol%\","
                                     "\"Rendimento  / %\","));
  EXPECT_EQ(lines[1], QStringLiteral(",KRYE-0123,\"08.12.2026  14:03\",\"Oil EL\",5.2,92.9,"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(EnabledOperationButtons(w.Main()), 9);
}

#ifdef ZEMAT_WITH_PDF
// The window's own Qt application draws the report (no second, offscreen one).
TEST(EndToEndFamilyA, ExecuteExportToThePdfReport) {
  SimulatedInstrument qvr('a');
  LiveWindow w(SettingsFileText({2, 3, 7, 18}, {"EditCompany_Text=Heiztechnik GmbH"}));
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtCustomer);
  w.dialogs.Then(DialogAnswers::ChooseFormat("PDF report", true));
  w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("report.pdf")));

  Click(w.PageOf(Family::A).BtExport);

  EXPECT_EQ(w.dialogs.Shown(), ExportDialogsSaving(7, w.FilePath("report.pdf")));
  QFile report(w.FilePath("report.pdf"));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // Only the PDF signature at the start of the file is checked, not the drawn content.
  EXPECT_EQ(report.read(5), QByteArray("%PDF-"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
#endif

TEST(EndToEndFamilyA, ClearMemoryAsksAndOnlyYesErasesSoTheNextExportIsEmpty) {
  SimulatedInstrument qvr('a');
  LiveWindow w(SettingsFileText({0, 2, 18}));
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtCustomer);
  FamilyPage& page = w.PageOf(Family::A);
  // Reads the record count from the simulator's own model, so the test can tell whether the clear
  // reached the instrument.
  const auto databaseSize = [&qvr] {
    return qvr.WithModel<sim::family_a::QvrModel>([](auto& model) { return model.Database().size(); });
  };
  ASSERT_GT(databaseSize(), 0u);

  // Not archived yet: the read is offered first; refusing both erases nothing.
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  Click(page.BtClear);
  EXPECT_EQ(w.dialogs.Shown(), kReadFirstA + " / " + kConfirmClearA) << "the question names what would be erased";
  // The test takes a received W304 line as the sign of an erase, which the check after the yes
  // answers confirms.
  EXPECT_FALSE(qvr.ReceivedLine("W304")) << "nothing was erased";
  EXPECT_GT(databaseSize(), 0u);

  // Read and archive first: the clear question then says when they were archived.
  w.dialogs.shown.clear();
  // Three answers in order: yes to the offered read, yes to the clear and OK to the message about
  // the erased records.
  w.dialogs.Then(DialogAnswers::Press("&Ja"));
  w.dialogs.Then(DialogAnswers::Press("&Ja"));
  w.dialogs.Then(DialogAnswers::Press("OK"));
  Click(page.BtClear);
  const std::string shown = w.dialogs.Shown();
  // The archive time is not fixed, so only the text before and after it is compared.
  EXPECT_TRUE(shown.starts_with(kReadFirstA + " / " + kConfirmClear + "QVR 310 KRYE-0123: 7 records stored, archived "))
      << shown;
  EXPECT_TRUE(shown.ends_with(". / Informationen: QVR 310 KRYE-0123: 7 records erased.")) << shown;
  EXPECT_TRUE(qvr.ReceivedLine("W304"));
  EXPECT_EQ(databaseSize(), 0u);

  w.dialogs.shown.clear();
  w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
  w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("after_clear.csv")));
  Click(page.BtExport);
  EXPECT_EQ(w.dialogs.Shown(), ExportDialogsSaving(0, w.FilePath("after_clear.csv")));
  const QStringList lines = ReadLines(w.FilePath("after_clear.csv"));
  // No test series left: the English headings, and no row of the export before the clear.
  EXPECT_EQ(lines, QStringList{QStringLiteral(",\"Serial No.\",Time,Eta,")});
}

// ---- family B ----

TEST(EndToEndFamilyB, StartInfoFillsTheLabels) {
  SimulatedInstrument rz470('b');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtFamilyB);
  ASSERT_EQ(w.Main().CurrentPage(), PageId::FamilyB);

  Click(w.PageOf(Family::B).BtInfo);

  ExpectLabels(w.PageOf(Family::B), kRz470Info);
  EXPECT_EQ(w.dialogs.Shown(), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(EndToEndFamilyB, ClearMemoryAsksFirstAndThePageShowsTheEmptiedCounters) {
  SimulatedInstrument rz470('b');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtFamilyB);
  FamilyPage& page = w.PageOf(Family::B);

  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  Click(page.BtClear);
  EXPECT_EQ(w.dialogs.Shown(), kReadFirstB + " / " + kConfirmClearB) << "the question names what would be erased";
  EXPECT_EQ(rz470.TimesReceived("V426671932083"), 0) << "a refused clear erases nothing";

  // Clearing without the offered read: the records are said to be nowhere else.
  w.dialogs.shown.clear();
  // Refusing the offered read but accepting the clear still erases, and the info box reports five
  // records.
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  w.dialogs.Then(DialogAnswers::Press("&Ja"));
  w.dialogs.Then(DialogAnswers::Press("OK"));
  Click(page.BtClear);

  EXPECT_EQ(w.dialogs.Shown(),
            kReadFirstB + " / " + kConfirmClearB + " / Informationen: RZ470 47012345: 5 records erased.");
  // Only the two counters change after the erase. Every other label keeps its info value.
  Labels expected = kRz470Info;
  expected[ValueLabel::Measurements] = "0";
  expected[ValueLabel::Used] = "0";
  ExpectLabels(page, expected);
  // The erase must empty both the records and the customers of the simulator's model.
  rz470.WithModel<sim::FamilyBModel>([](sim::FamilyBModel& model) {
    EXPECT_TRUE(model.records.empty());
    EXPECT_TRUE(model.customers.empty());
  });
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  SaveScreenshot(w.Main(), "family_b_cleared.png");
}

// ---- families B and C: the export reads the memory with the progress popup ----

TEST(EndToEndFamiliesBAndC, ExecuteExportWritesTheRecordsAndPutsThePopupAway) {
  // One case per family: the simulator options, the page button as a pointer to member of
  // ButtonBar, the page, the expected first data row and the row count.
  struct Case {
    char family;
    std::map<std::string, std::string> simulator;
    BarButton* ButtonBar::*pageButton;
    Family page;
    const char* firstRow;
    int rows;
  };
  const Case cases[] = {
      {'b', {{"plus", "yes"}}, &ButtonBar::BtFamilyB, Family::B, ",47012345,\"01.01.26  08:00\",91.5,", 10},
      {'c', {}, &ButtonBar::BtFamilyC, Family::C, ",C-004711,\"08.12.26  10:03\",92.9,", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    // A new simulator and window are made for each case and destroyed at the end of the iteration,
    // so the second case starts without the first one's state.
    SimulatedInstrument instrument(c.family, c.simulator);
    LiveWindow w(SettingsFileText({0, 2, 18}, {"RGrpdeci_ItemIndex=1"}));
    ASSERT_NO_FATAL_FAILURE(w.Show());
    // .* applies the member pointer to this window's button bar.
    Click(w.Main().Bar().*c.pageButton);
    w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
    w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("readout.csv")));

    Click(w.PageOf(c.page).BtExport);

    EXPECT_EQ(w.dialogs.Shown(), ExportDialogsSaving(c.rows, w.FilePath("readout.csv")));
    const QStringList lines = ReadLines(w.FilePath("readout.csv"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Prova,N.matricola,Data/ora,Rendimento,"));
    EXPECT_EQ(lines[1], QString::fromLatin1(c.firstRow));
    // The popup shown during the memory read must be hidden again once the export ends.
    EXPECT_FALSE(w.Windows().popup.isVisible());
    EXPECT_EQ(w.Main().Status().Activity().toStdString(),
              "Saved " + std::to_string(c.rows) + " rows to " + w.FilePath("readout.csv").toStdString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(EnabledOperationButtons(w.Main()), 9);
  }
}

// ---- family C ----

TEST(EndToEndFamilyC, StartInfoFillsTheLabels) {
  SimulatedInstrument wl9100('c');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtFamilyC);
  ASSERT_EQ(w.Main().CurrentPage(), PageId::FamilyC);

  Click(w.PageOf(Family::C).BtInfo);

  ExpectLabels(w.PageOf(Family::C), kWl9100Info);
  EXPECT_EQ(w.dialogs.Shown(), "");
  SaveScreenshot(w.Main(), "family_c_info.png");
}

TEST(EndToEndFamilyC, StartInfoWithOnlyAFamilyBCableSaysWhichCableIsThere) {
  // Only a family B simulator runs, while the family C page asks for info.
  SimulatedInstrument rz470('b');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtFamilyC);
  FamilyPage& page = w.PageOf(Family::C);

  Click(page.BtInfo);

  // Two error boxes: the first names the cable that was actually found, the second is the general
  // communication error.
  EXPECT_EQ(w.dialogs.Shown(),
            "Fehler: No WL6100/WL9100 found (an RZ470 cable is connected) / Fehler: Communication error");
  // All labels stay empty after the failed run. The cast makes the failing label printable.
  for (ValueLabel label : kAllLabels) EXPECT_EQ(page.Value(label), QString()) << static_cast<int>(label);
  // Received() is empty only if the window sent no line at all to the family B instrument.
  EXPECT_TRUE(rz470.Received().empty()) << "nothing is sent to another family's instrument";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---- the communication log ----

TEST(EndToEndCommLog, ShowsTheExchangesOfAFamilyAInfoRunWhileItIsVisible) {
  SimulatedInstrument qvr('a');
  LiveWindow w;
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtCustomer);
  // The memo is taken before either run, so both runs are read from the same widget.
  QPlainTextEdit& memo = *w.Windows().commLog.Memo;

  Click(w.PageOf(Family::A).BtInfo);
  EXPECT_TRUE(memo.toPlainText().isEmpty()) << "a hidden log collects nothing";

  // The window must be active for the Ctrl+L key to reach it and show the log.
  w.Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Main()));
  QTest::keyClick(&w.Main(), Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(w.Desk().CommLogVisible());
  Click(w.PageOf(Family::A).BtInfo);

  const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
  // Sent lines begin with "<" and replies with ">". These exchanges must be present, and every
  // line must carry one of the two marks.
  for (const char* line : {"<R001", ">QVR 310", "<R002", ">V3.10", "<R301"}) {
    EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << " missing in:\n" << memo.toPlainText().toStdString();
  }
  for (const QString& line : lines) {
    EXPECT_TRUE(line.startsWith(QLatin1Char('<')) || line.startsWith(QLatin1Char('>'))) << line.toStdString();
  }
  ExpectLabels(w.PageOf(Family::A), kQvr310Info);
}

}  // namespace
}  // namespace zemat::app::testing
