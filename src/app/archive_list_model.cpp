/*
 * Presents the archive entries as a flat five-column table for Qt views. SetEntries swaps the
 * whole list inside a model reset, so attached views drop their old indexes and selection; data
 * formats each cell on demand from the stored entries, and headerData gives the fixed captions.
 * The two free helpers turn an entry's time and record counts into the texts the table shows.
 */
#include "app/archive_list_model.h"

#include <QColor>
#include <QDateTime>

#include "app/text_codec.h"

namespace zemat::app {

// fromSecsSinceEpoch converts to the PC's time zone, so the same readout shows another clock time
// on a PC set to a different zone.
QString LocalTimeText(std::time_t time) {
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time)).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString RecordsText(const ArchiveEntry& entry) {
  if (entry.read == entry.total) return QString::number(entry.read);
  return QStringLiteral("%1 of %2").arg(entry.read).arg(entry.total);
}

// Taken by value and moved in, so the caller's vector is not copied a second time.
void ArchiveListModel::SetEntries(std::vector<ArchiveEntry> entries) {
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
}

// Linear search over the current entries; the first entry with that id wins.
int ArchiveListModel::RowOf(ReadoutId id) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == id) return static_cast<int>(i);
  return -1;
}

int ArchiveListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows, and any valid parent gets 0, as Qt table models
  // must.
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int ArchiveListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ArchiveListModel::data(const QModelIndex& index, int role) const {
  // An index beyond the entries, such as one from a view that has not yet seen a shorter list,
  // shows nothing.
  if (!index.isValid() || index.row() >= static_cast<int>(entries_.size())) return {};
  const ArchiveEntry& e = entries_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case kReadAt: return LocalTimeText(e.readAt);
      case kInstrument: return FromCp1252(e.unit);
      case kSerial: return FromCp1252(e.serialNumber);
      case kRecords: return RecordsText(e);
      case kState: return QString::fromStdString(StateWord(e));
      default: return {};
    }
  }
  if (role == Qt::TextAlignmentRole && index.column() == kRecords)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // What did not come whole stands out.
  if (role == Qt::ForegroundRole && index.column() == kState && StateWord(e) != "complete") return QColor(160, 0, 0);
  return {};
}

QVariant ArchiveListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and roles other than display fall back to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kCaptions[kColumnCount] = {"Date / Time", "Instrument", "Serial No.", "Records", "State"};
  // Sections outside 0 to 4 get an empty variant.
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kCaptions[section]) : QVariant();
}

}  // namespace zemat::app
