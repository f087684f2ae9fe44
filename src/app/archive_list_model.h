#pragma once
// The archive page's list of readouts: date and time, instrument, serial number, records, state.
#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "archive/archive_records.h"

namespace zemat::app {

class ArchiveListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kReadAt, kInstrument, kSerial, kRecords, kState, kColumnCount };
  using QAbstractTableModel::QAbstractTableModel;

  void SetEntries(std::vector<ArchiveEntry> entries);
  const std::vector<ArchiveEntry>& Entries() const { return entries_; }
  // The row of a readout; -1 when it is not listed.
  int RowOf(ReadoutId id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<ArchiveEntry> entries_;
};

// "08.12.2026 14:03" in the PC's local time.
QString LocalTimeText(std::time_t time);
// "5", or "3 of 5" for a read that did not get every record.
QString RecordsText(const ArchiveEntry& entry);

}  // namespace zemat::app
