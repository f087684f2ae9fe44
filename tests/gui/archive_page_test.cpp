// The archive page under the offscreen platform: the list newest first, a selection fills the
// table view, the filter, a delete that asks first; and, end to end against a simulated RZ470,
// the readout of an export waiting there selected, exported again and shown in a plant's history.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QTest>

#include "app/plant_history_dialog.h"
#include "archive/archive.h"
#include "live_window.h"
#include "support/simulators/simulated_instrument.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

using PageId = MainWindow::PageId;
using zemat::testing::SimulatedInstrument;

// A real left click through QTest, so the button's clicked signal and every handler connected to
// it run as for a user.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// For a look with the eyes: saved when ZEMAT_GUI_SCREENSHOT_DIR is set.
void SaveScreenshot(QWidget& widget, const char* name) {
  // Without the variable nothing is saved and nothing is checked; with it, a failed save fails the
  // test.
  const QString folder = qEnvironmentVariable("ZEMAT_GUI_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// A family B readout of `rows` measurements with O2 values as given.
Readout SampleReadout(const std::string& serial, std::time_t readAt, const std::vector<std::string>& o2) {
  // Builds only what the archive list and table read: heading row 0 with the corner text, a serial
  // and an O2 heading, then one row per O2 text with the serial in column 1. An empty O2 text
  // gives an empty cell, as PlaceValue writes for a missing value, and the completeness counts
  // every row as read.
  Readout r;
  r.family = Family::B;
  r.instrument.unit = "RZ470";
  r.instrument.serialNumber = serial;
  r.readAt = readAt;
  r.grid.SetColCount(4);
  r.grid.SetRowCount(static_cast<int>(o2.size()) + 1);
  r.grid.SetCell(0, 0, "Prova");
  r.grid.SetCell(1, 0, "N.matricola  ");
  r.grid.SetCell(2, 0, "O2  / Vol%");
  for (size_t i = 0; i < o2.size(); ++i) {
    r.grid.SetCell(1, static_cast<int>(i) + 1, serial);
    r.grid.SetCell(2, static_cast<int>(i) + 1, o2[i]);
  }
  r.completeness = {Completeness::State::Complete, static_cast<int>(o2.size()), static_cast<int>(o2.size()), {}};
  return r;
}

struct ArchiveWindow {
  // The archive lies in a temporary folder, so each test starts without readouts; path is built
  // from data, which works only because data is declared before it and members initialise in
  // declaration order.
  QTemporaryDir data;
  std::string path = data.filePath(QStringLiteral("readouts.sqlite")).toStdString();
  MemoryStore store;
  std::unique_ptr<WindowFixture> window;
  // fill writes the readouts before the store points at the file and the window is built, so the
  // archive page finds them from its first visit.
  explicit ArchiveWindow(const std::function<void(Archive&)>& fill) {
    fill(*Archive::Open(path));
    store.file = Settings{};
    store.file->ArchiveFile = path;
    window = std::make_unique<WindowFixture>(OperationRunner{}, &store);
    window->Show();
  }
  ArchivePage& Page() { return window->Main().ArchiveView(); }
  // Texts as the models give them, read through model indexes rather than from the widgets.
  QString ListCell(int row, int column) { return Page().ListModel().index(row, column).data().toString(); }
  QString TableCell(int row, int column) {
    return Page().Table->model()->index(row, column).data().toString();
  }
};

TEST(ArchivePage, ListsNewestFirstAndTheSelectionFillsTheTable) {
  // Stored out of time order (1000, 3000, 2000), so the list order below proves sorting by read
  // time rather than by insertion.
  ArchiveWindow w([](Archive& a) {
    a.Store(SampleReadout("AB-100", 1000, {"3,1"}));
    a.Store(SampleReadout("XY-200", 3000, {"9,5", "", "10,0", "100,2"}));
    a.Store(SampleReadout("AB-300", 2000, {"4,4", "5,5"}));
  });
  Click(w.window->Main().Bar().BtArchive);
  ASSERT_EQ(w.window->Main().CurrentPage(), PageId::Archive);
  ArchivePage& page = w.Page();
  ASSERT_EQ(page.ListModel().rowCount(), 3);
  EXPECT_EQ(w.ListCell(0, ArchiveListModel::kSerial), QStringLiteral("XY-200"));
  EXPECT_EQ(w.ListCell(1, ArchiveListModel::kSerial), QStringLiteral("AB-300"));
  EXPECT_EQ(w.ListCell(0, ArchiveListModel::kRecords), QStringLiteral("4"));
  EXPECT_EQ(w.ListCell(0, ArchiveListModel::kState), QStringLiteral("complete"));

  // The newest is selected and its table shown, headings from the grid's first row.
  EXPECT_EQ(page.SelectedId(), page.ListModel().Entries()[0].id);
  // Four rows although one O2 text is empty, so an empty cell still makes a row; the grid's
  // heading row becomes the header, not a row.
  ASSERT_EQ(page.Table->model()->rowCount(), 4);
  EXPECT_EQ(page.Table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("O2  / Vol%"));
  EXPECT_EQ(w.TableCell(0, 2), QStringLiteral("9,5"));
  EXPECT_EQ(page.Table->editTriggers(), QAbstractItemView::NoEditTriggers);

  // Sorted by a click on the heading: numbers as numbers, empty cells last.
  page.Table->sortByColumn(2, Qt::AscendingOrder);
  EXPECT_EQ(QStringList({w.TableCell(0, 2), w.TableCell(1, 2), w.TableCell(2, 2), w.TableCell(3, 2)}),
            QStringList({"9,5", "10,0", "100,2", ""}));
  // The empty cell stays at the bottom in both directions, so it is not simply treated as the
  // smallest value.
  page.Table->sortByColumn(2, Qt::DescendingOrder);
  EXPECT_EQ(w.TableCell(0, 2), QStringLiteral("100,2"));
  EXPECT_EQ(w.TableCell(3, 2), QString());

  // Row 2 is the oldest readout, AB-100 read at 1000, with its single measurement.
  page.List->selectRow(2);
  EXPECT_EQ(page.Table->model()->rowCount(), 1);
  EXPECT_EQ(w.TableCell(0, 1), QStringLiteral("AB-100"));
  EXPECT_TRUE(page.BtExport->isEnabled());
  EXPECT_FALSE(page.BtHistory->isEnabled()) << "no plant code, no history";
}

TEST(ArchivePage, TheFilterFindsSerialNumbersAndDeleteAsksFirst) {
  ArchiveWindow w([](Archive& a) {
    a.Store(SampleReadout("AB-100", 1000, {"3,1"}));
    a.Store(SampleReadout("XY-200", 3000, {"9,5"}));
  });
  Click(w.window->Main().Bar().BtArchive);
  ArchivePage& page = w.Page();
  // keyClicks types one letter after the other and the list already follows; lower-case "ab-1"
  // finding "AB-100" shows the filter ignores case.
  QTest::keyClicks(page.Filter, QStringLiteral("ab-1"));
  ASSERT_EQ(page.ListModel().rowCount(), 1);
  EXPECT_EQ(w.ListCell(0, ArchiveListModel::kSerial), QStringLiteral("AB-100"));
  // With no match the selection is gone, so the table empties, export is off and the notice
  // explains the empty list.
  page.Filter->setText(QStringLiteral("nobody"));
  EXPECT_EQ(page.ListModel().rowCount(), 0);
  EXPECT_EQ(page.Table->model()->rowCount(), 0);
  EXPECT_FALSE(page.BtExport->isEnabled());
  EXPECT_EQ(page.Notice->text(), QStringLiteral("No readout matches the filter."));
  // After clearing, the delete below acts on the selected readout, which the question shows to be
  // XY-200, the newest.
  page.Filter->clear();
  ASSERT_EQ(page.ListModel().rowCount(), 2);

  // "No" keeps it; the question names the readout.
  w.window->boxes.answers = {false};
  Click(page.BtDelete);
  ASSERT_EQ(w.window->boxes.shown.size(), 1u);
  EXPECT_EQ(w.window->boxes.shown[0].kind, BoxKind::Question);
  EXPECT_TRUE(w.window->boxes.shown[0].text.startsWith(QStringLiteral("Delete the readout of RZ470 XY-200 read on ")))
      << w.window->boxes.shown[0].text.toStdString();
  EXPECT_EQ(page.ListModel().rowCount(), 2);

  // Yes removes the readout both from the page and from the file, which is checked by opening the
  // archive anew.
  w.window->boxes.answers = {true};
  Click(page.BtDelete);
  ASSERT_EQ(page.ListModel().rowCount(), 1);
  EXPECT_EQ(w.ListCell(0, ArchiveListModel::kSerial), QStringLiteral("AB-100"));
  EXPECT_EQ(Archive::Open(w.path)->List().size(), 1u);
}

TEST(ArchivePage, AnArchiveThatCannotBeOpenedIsToldOnceAndShownOnThePage) {
  QTemporaryDir data;
  // A plain file named "file" sits where the archive path needs a folder, so the archive cannot be
  // created or opened.
  QFile blocker(data.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  MemoryStore store;
  store.file = Settings{};
  store.file->ArchiveFile = data.filePath(QStringLiteral("file/readouts.sqlite")).toStdString();
  WindowFixture f(OperationRunner{}, &store);
  f.Show();
  // Two visits to the page but only one message box: the failure is reported once, and the page
  // notice keeps naming the path.
  Click(f.Main().Bar().BtArchive);
  Click(f.Main().Bar().BtArchive);
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_TRUE(f.boxes.shown[0].text.contains(QStringLiteral("file/readouts.sqlite"))) << f.boxes.shown[0].text.toStdString();
  EXPECT_TRUE(f.Main().ArchiveView().Notice->text().contains(QStringLiteral("file/readouts.sqlite")));
  EXPECT_EQ(f.Main().ArchiveView().ListModel().rowCount(), 0);
}

// ---- end to end ----

std::string WithArchive(std::string settings) { return settings + "[Archive]\nFile=readouts.sqlite\n"; }

TEST(ArchivePageEndToEnd, AnExportWaitsSelectedOnTheArchivePageAndIsExportedAgainAndCharted) {
  SimulatedInstrument rz('b');
  LiveWindow w(WithArchive(SettingsFileText({0, 1, 2, 5, 7, 9, 18}, {"RGrpYear_ItemIndex=0"})));
  ASSERT_NO_FATAL_FAILURE(w.Show());
  Click(w.Main().Bar().BtFamilyB);
  // The queued answers meet the dialogs in the order they appear: format choice, file name, then
  // the OK that ends the export.
  w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
  w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("readout.csv")));
  w.dialogs.Then(DialogAnswers::Press("OK"));
  Click(w.PageOf(Family::B).BtExport);
  ASSERT_TRUE(QFile::exists(w.FilePath("readout.csv")));

  ArchivePage& page = w.Main().ArchiveView();
  ASSERT_EQ(page.ListModel().rowCount(), 1);
  EXPECT_EQ(page.SelectedId(), page.ListModel().Entries()[0].id) << "the new readout is selected";
  Click(w.Main().Bar().BtArchive);
  EXPECT_EQ(w.Main().CurrentPage(), PageId::Archive);
  EXPECT_EQ(page.ListModel().index(0, ArchiveListModel::kSerial).data().toString(), QStringLiteral("47012345"));
  EXPECT_EQ(page.Table->model()->rowCount(), 10);
  EXPECT_EQ(page.Table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Codice impianto"));
  EXPECT_EQ(page.Table->model()->index(1, 2).data().toString().trimmed(), QStringLiteral("CUST-1000"));

  SaveScreenshot(w.Main(), "archive_page.png");

  // Again: the save dialog asks again, offering instrument, serial number and day of the read in
  // the folder of the last document; the existing file is replaced only after a Yes.
  QString offered;
  // Emptying the record makes the sequence checked below cover only this export.
  w.dialogs.shown.clear();
  w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
  w.dialogs.Then(DialogAnswers::SaveAs(w.FilePath("readout.csv")));
  // The sequence: format, an existing file name, No to replacing it, the same name offered again
  // and captured in offered, No again; nothing is queued for the third save dialog.
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  w.dialogs.Then(DialogAnswers::SaveAsOffered(offered));
  w.dialogs.Then(DialogAnswers::Press("&Nein"));
  const auto contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  {
    // The text "keep" proves afterwards that neither refused replace wrote the file.
    QFile mark(w.FilePath("readout.csv"));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("keep");
  }
  Click(page.BtExport);  // the last save dialog, unanswered, is cancelled
  EXPECT_EQ(offered, w.FilePath("readout.csv")) << "after a No the refused name is offered again";
  EXPECT_EQ(contents(w.FilePath("readout.csv")), QByteArray("keep"));
  const std::string replace =
      "Bestätigung: " + w.FilePath("readout.csv").toStdString() + " already exists.\nReplace it?";
  // Format dialog once, then save dialog and replace question twice, then the third save dialog
  // that was cancelled.
  EXPECT_EQ(w.dialogs.Shown(), "Exporting data / Save document / " + replace + " / Save document / " + replace +
                                   " / Save document");

  // HTML this time; offered captures the name the save dialog proposes before it is taken.
  w.dialogs.Then(DialogAnswers::ChooseFormat("HTML", true));
  w.dialogs.Then(DialogAnswers::SaveAsOffered(offered));
  w.dialogs.Then(DialogAnswers::Press("OK"));
  Click(page.BtExport);
  EXPECT_EQ(offered, w.FilePath("RZ470_47012345_" + QDate::currentDate().toString(Qt::ISODate) + ".HTML"))
      << "a new export offers instrument, serial number and day in the last document's folder";
  EXPECT_TRUE(QFile::exists(offered));
  // The archive file sits in the window's folder under the name WithArchive put into the settings;
  // the two documents are the first CSV and this HTML.
  const std::string archivePath = w.FilePath("readouts.sqlite").toStdString();
  EXPECT_EQ(Archive::Open(archivePath)->List()[0].documents, 2) << "the cancelled export noted nothing";

  // Today's fields and formats: the same settings give the same table.
  page.CBTodaysSettings->setChecked(true);
  EXPECT_EQ(page.Table->model()->rowCount(), 10);
  EXPECT_EQ(page.Table->model()->index(1, 2).data().toString().trimmed(), QStringLiteral("CUST-1000"));

  // A second visit: the plant's history is charted.
  Click(w.Main().Bar().BtFamilyB);
  w.dialogs.Then(DialogAnswers::ChooseFormat("Comma-Separated Text", true));
  Click(w.PageOf(Family::B).BtExport);
  ASSERT_EQ(page.ListModel().rowCount(), 2);
  ASSERT_TRUE(page.BtHistory->isEnabled());
  int etaPoints = -1;
  std::string plant;
  // The callback inspects the history dialog before accepting it; any other dialog is only
  // accepted.
  w.dialogs.Then([&](QDialog& dialog) {
    if (auto* history = qobject_cast<PlantHistoryDialog*>(&dialog)) {
      plant = history->ShownPlant();
      etaPoints = history->PointCount(0);
      SaveScreenshot(*history, "plant_history.png");
    }
    dialog.accept();
  });
  Click(page.BtHistory);
  EXPECT_EQ(plant, "CUST-1000");
  EXPECT_EQ(etaPoints, 2) << "two test series' averages, each counted once over both readouts";
}

}  // namespace
}  // namespace zemat::app::testing
