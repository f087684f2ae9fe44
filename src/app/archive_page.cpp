/*
 * Builds the archive page and runs its flow. Typing in the filter calls Refresh, which lists the
 * matching readouts from the station's archive into the list model and restores the selection. A
 * change of current row calls ShowSelected, which loads that readout and its plant codes into
 * shown_ and shownPlants_. ShowTable then fills the table model behind a sort proxy, either as
 * read or decoded again with today's settings. UpdateButtons derives the three buttons from
 * shown_, shownPlants_, writable_ and operationsEnabled_. Export runs through the operation guard,
 * and deletion asks first.
 */
#include "app/archive_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/page_heading.h"
#include "app/plant_history_dialog.h"
#include "app/text_codec.h"
#include "station/archive_export.h"
#include "station/station.h"

namespace zemat::app {

namespace {

QPushButton* PageButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setMinimumWidth(90);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

void Compact(QTableView* view) {
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAlternatingRowColors(true);
  view->verticalHeader()->setDefaultSectionSize(18);
  view->horizontalHeader()->setHighlightSections(false);
}

}  // namespace

ArchivePage::ArchivePage(Station& station, OperationGuard guard, QWidget* parent)
    : QWidget(parent), station_(station), guard_(std::move(guard)) {
  auto* heading = MakePageHeading(QStringLiteral("Archive"), this);

  Filter = new QLineEdit(this);
  Filter->setPlaceholderText(QStringLiteral("Filter: serial number, customer or plant code"));
  Filter->setClearButtonEnabled(true);

  List = new QTableView(this);
  List->setModel(&list_);
  Compact(List);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->verticalHeader()->hide();
  List->horizontalHeader()->setStretchLastSection(true);
  List->setColumnWidth(ArchiveListModel::kReadAt, 110);
  List->setColumnWidth(ArchiveListModel::kInstrument, 100);
  List->setColumnWidth(ArchiveListModel::kSerial, 100);
  List->setColumnWidth(ArchiveListModel::kRecords, 60);

  Notice = new QLabel(this);
  Notice->setTextFormat(Qt::PlainText);
  Notice->setWordWrap(true);

  sorted_.setSourceModel(&table_);
  Table = new QTableView(this);
  Table->setModel(&sorted_);
  Compact(Table);
  Table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // the order read until a click
  Table->setSortingEnabled(true);

  CBTodaysSettings = new QCheckBox(QStringLiteral("Today's fields and formats"), this);
  CBTodaysSettings->setToolTip(
      QStringLiteral("Decode the readout again with the field selection and formats of the configuration page"));
  BtExport = PageButton(QStringLiteral("Export..."), this);
  BtDelete = PageButton(QStringLiteral("Delete"), this);
  BtHistory = PageButton(QStringLiteral("Plant history..."), this);
  BtHistory->setToolTip(QStringLiteral("Efficiency, CO, O2 and flue-gas temperature of a plant over time"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CBTodaysSettings, 1);
  buttons->addWidget(BtHistory);
  buttons->addWidget(BtDelete);
  buttons->addWidget(BtExport);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(5);
  layout->addWidget(heading);
  layout->addWidget(Filter);
  layout->addWidget(List, 2);
  layout->addWidget(Notice);
  layout->addWidget(Table, 3);
  layout->addLayout(buttons);

  connect(Filter, &QLineEdit::textChanged, this, [this] { Refresh(); });
  // Refresh, SelectReadout and DeleteSelected load a readout by selecting its row, which reaches
  // ShowSelected through this signal.
  connect(List->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelected(); });
  connect(CBTodaysSettings, &QCheckBox::toggled, this, [this] { ShowTable(); });
  connect(BtExport, &QPushButton::clicked, this, [this] { ExportSelected(); });
  connect(BtDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(BtHistory, &QPushButton::clicked, this, [this] { ShowHistory(); });
  // Nothing is shown yet, so all three buttons start disabled.
  UpdateButtons();
}

// Enabled tells an archive that failed to open, whose problem is shown, from a program set up
// without one. Only an open archive gets the read-only notice.
Archive* ArchivePage::OpenArchive() {
  Archive* archive = station_.archive.Get();
  if (archive == nullptr) {
    Notice->setText(station_.archive.Enabled() ? QString::fromStdString(station_.archive.Problem())
                                               : QStringLiteral("This program keeps no archive."));
  } else {
    station_.archive.TellIfReadOnly();
  }
  return archive;
}

void ArchivePage::Refresh() {
  // Taken before SetEntries, because the model reset clears the list's selection.
  const std::optional<ReadoutId> selected = SelectedId();
  Archive* archive = OpenArchive();
  // False without an archive, so Delete stays disabled.
  writable_ = archive != nullptr && !archive->ReadOnly();
  std::vector<ArchiveEntry> entries;
  if (archive != nullptr) {
    try {
      entries = archive->List({ToCp1252(Filter->text().trimmed()), ""});
      const QString where = FromLocalPath(archive->Path());
      // A read-only reason wins over the count. A filter of only spaces is trimmed to empty, so an
      // empty result then gets the "no readouts archived yet" notice rather than the no-match one.
      if (archive->ReadOnly())
        Notice->setText(QString::fromStdString(archive->ReadOnlyReason()));
      else if (entries.size() == 1)
        Notice->setText(QStringLiteral("1 readout in %1").arg(where));
      else if (!entries.empty())
        Notice->setText(QStringLiteral("%1 readouts in %2").arg(entries.size()).arg(where));
      else if (Filter->text().trimmed().isEmpty())
        Notice->setText(QStringLiteral("No readouts archived yet: every export from an instrument is kept here."));
      else
        Notice->setText(QStringLiteral("No readout matches the filter."));
    } catch (const ArchiveError& error) {
      // When List throws, entries stays empty, so the list below is cleared rather than left with
      // the old result.
      Notice->setText(QString::fromStdString(error.what()));
      station_.archive.Tell(error.what());
    }
  }
  list_.SetEntries(std::move(entries));
  // The previous readout is found again by id, not by row, so it stays selected when other rows
  // come or go; otherwise the first row is taken.
  const int row = selected ? list_.RowOf(*selected) : -1;
  if (row >= 0) {
    List->selectRow(row);
  } else if (list_.rowCount() > 0) {
    List->selectRow(0);
  } else {
    // With no rows there is no row change to report, so the table is cleared directly.
    ShowSelected();
  }
}

void ArchivePage::SelectReadout(ReadoutId id) {
  Refresh();
  // Checked after the refresh. If the readout is hidden only by the filter, clearing the filter
  // lists it again. If it is still absent, the selection that Refresh chose stays.
  if (list_.RowOf(id) < 0 && !Filter->text().isEmpty()) Filter->clear();  // refreshes
  const int row = list_.RowOf(id);
  if (row >= 0) List->selectRow(row);
}

std::optional<ReadoutId> ArchivePage::SelectedId() const {
  const QModelIndex current = List->selectionModel()->currentIndex();
  // Nothing current, or a current row beyond the entries, counts as no selection.
  if (!current.isValid() || current.row() >= static_cast<int>(list_.Entries().size())) return std::nullopt;
  return list_.Entries()[static_cast<size_t>(current.row())].id;
}

void ArchivePage::ShowSelected() {
  // Cleared first, so a failed load leaves an empty table and disabled buttons, not the previous
  // readout.
  shown_.reset();
  shownPlants_.clear();
  const std::optional<ReadoutId> id = SelectedId();
  // The archive is fetched only when a row is selected; without one the table is simply cleared.
  Archive* archive = id ? station_.archive.Get() : nullptr;
  if (archive != nullptr) {
    try {
      shown_ = archive->Load(*id);
      // If PlantsOf throws after Load succeeded, the readout is still shown but "Plant history..."
      // stays disabled.
      shownPlants_ = archive->PlantsOf(*id);
    } catch (const ArchiveError& error) {
      Notice->setText(QString::fromStdString(error.what()));
      station_.archive.Tell(error.what());
    }
  }
  ShowTable();
}

void ArchivePage::ShowTable() {
  if (!shown_) {
    table_.SetGrid(StringGrid(), 0);
  } else if (CBTodaysSettings->isChecked()) {
    // Decoded again from the archived readout with the configuration page's settings, and the date
    // format is taken from the same settings so it matches the grid. The other branch uses the
    // stored grid with the format it was read with.
    table_.SetGrid(GridOf(*shown_, station_.settings, ArchivedLayout::Current), station_.settings.DateFormatIndex);
  } else {
    table_.SetGrid(shown_->readout.grid, shown_->readout.settings.DateFormatIndex);
  }
  // A sort clicked for the previous readout is dropped; sort(-1) returns the proxy to the source
  // order.
  Table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  sorted_.sort(-1);
  Table->resizeColumnsToContents();
  UpdateButtons();
}

void ArchivePage::SetOperationsEnabled(bool enabled) {
  operationsEnabled_ = enabled;
  UpdateButtons();
}

void ArchivePage::UpdateButtons() {
  // Export needs a loaded readout while operations are allowed; Delete also needs an archive that
  // takes deletions.
  const bool readable = shown_.has_value() && operationsEnabled_;
  BtExport->setEnabled(readable);
  BtDelete->setEnabled(readable && writable_);
  // A readout without plant codes or customer numbers has no history to show.
  BtHistory->setEnabled(readable && !shownPlants_.empty());
}

void ArchivePage::ExportSelected() {
  if (!shown_) return;
  // A copy. The work captures it by reference, so the guard must run the work before it returns.
  const ArchivedReadout readout = *shown_;
  // The layout follows the checkbox, so the export matches what the table shows.
  const ArchivedLayout layout = CBTodaysSettings->isChecked() ? ArchivedLayout::Current : ArchivedLayout::AsRead;
  guard_([this, &readout, layout] { ExportArchived(station_, readout, layout); });
}

void ArchivePage::DeleteSelected() {
  const std::optional<ReadoutId> id = SelectedId();
  Archive* archive = station_.archive.Get();
  if (!id || archive == nullptr) return;
  // The id came from this list, so RowOf finds it. e points into the entries and is used only
  // before Refresh replaces them.
  const ArchiveEntry& e = list_.Entries()[static_cast<size_t>(list_.RowOf(*id))];
  // The unit and serial number are Windows-1252 bytes, so the date and record texts are converted
  // the same way before they are joined.
  const std::string question = "Delete the readout of " + e.unit + " " + e.serialNumber + " read on " +
                               ToCp1252(LocalTimeText(e.readAt)) + " (" + ToCp1252(RecordsText(e)) +
                               " records) from the archive?";
  if (!station_.desk.AskYesNo(question)) return;
  // Kept for after the refresh. Deleting the last of five rows (row 4) leaves four, so min(4, 3)
  // selects row 3. Deleting row 1 selects row 1 again, which is now the next readout.
  const int row = list_.RowOf(*id);
  try {
    archive->Delete(*id);
  } catch (const ArchiveError& error) {
    // The error is shown, and the list is refreshed either way.
    station_.desk.ShowError(error.what());
  }
  Refresh();
  if (list_.rowCount() > 0) List->selectRow(std::min(row, list_.rowCount() - 1));
}

void ArchivePage::ShowHistory() {
  Archive* archive = station_.archive.Get();
  if (archive == nullptr || shownPlants_.empty()) return;
  // Only the readout's first plant is offered; the dialog runs modally.
  PlantHistoryDialog dialog(*archive, shownPlants_.front(), this);
  dialog.exec();
}

}  // namespace zemat::app
