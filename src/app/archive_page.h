#pragma once
// The archive page: every archived readout, newest first, with a filter by serial number,
// customer or plant code; below, the selected readout's table (read-only, sortable), as it was
// read or decoded again with today's settings; "Export...", "Delete" and a plant's history.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/archive_list_model.h"
#include "app/readout_table_model.h"
#include "archive/archive_records.h"

namespace zemat {
class Archive;
class Station;
}  // namespace zemat

namespace zemat::app {

class ArchivePage final : public QWidget {
  Q_OBJECT
 public:
  // Runs `work` as an operation of the window (buttons grey while it runs, errors shown).
  using OperationGuard = std::function<void(const std::function<void()>& work)>;
  ArchivePage(Station& station, OperationGuard guard, QWidget* parent = nullptr);

  // Reads the list again with the filter; the selected readout stays selected while it is listed.
  void Refresh();
  // Refreshes and selects that readout (clearing a filter that hides it).
  void SelectReadout(ReadoutId id);
  std::optional<ReadoutId> SelectedId() const;
  void SetOperationsEnabled(bool enabled);

  const ArchiveListModel& ListModel() const { return list_; }
  const ReadoutTableModel& TableModel() const { return table_; }

  QLineEdit* Filter;
  QTableView* List;
  QLabel* Notice;
  QTableView* Table;
  QCheckBox* CBTodaysSettings;  // the table decoded again with today's settings
  QPushButton* BtExport;
  QPushButton* BtDelete;
  QPushButton* BtHistory;

 private:
  // The station's archive; nullptr (and the problem on the page) when there is none.
  Archive* OpenArchive();
  void ShowSelected();
  void ShowTable();
  void ExportSelected();
  void DeleteSelected();
  void ShowHistory();
  void UpdateButtons();

  Station& station_;
  OperationGuard guard_;
  ArchiveListModel list_;
  ReadoutTableModel table_;
  ReadoutSortModel sorted_;
  std::optional<ArchivedReadout> shown_;
  std::vector<std::string> shownPlants_;
  bool operationsEnabled_ = true;
  bool writable_ = false;  // the archive takes deletions
};

}  // namespace zemat::app
