/*
 * Serves a string grid whose row 0 holds the headings: rowCount drops that row, data reads one row
 * lower, and headerData reads row 0. The display role gives the cell as converted Windows-1252
 * text, the user role gives SortKey, and ReadoutSortModel::lessThan compares only those keys. A
 * key is a double for a number, a zero-padded date stamp string for a date in the grid's layout,
 * the trimmed text otherwise, and an invalid value for a blank cell.
 */
#include "app/readout_table_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

#include "app/text_codec.h"

namespace zemat::app {

namespace {

// The cell text of a packed date in each layout, day, month and year as captured numbers.
struct DateLayout {
  const char* pattern;
  int day, month, year;  // capture numbers
};
// Layouts 0 and 1 share one pattern and differ only in which capture is the day; captures 4 and 5
// are always hour and minute.
const DateLayout kLayouts[] = {
    {R"(^(\d\d)\.(\d\d)\.(\d{2,4})  (\d\d):(\d\d)$)", 1, 2, 3},
    {R"(^(\d\d)\.(\d\d)\.(\d{2,4})  (\d\d):(\d\d)$)", 2, 1, 3},
    {R"(^(\d{2,4})\.(\d\d)\.(\d\d)  (\d\d):(\d\d)$)", 3, 2, 1},
    {R"(^(\d{2,4})-(\d\d)-(\d\d)  (\d\d):(\d\d)$)", 3, 2, 1},
    {R"(^(\d{2,4})/(\d\d)/(\d\d)  (\d\d):(\d\d)$)", 3, 2, 1},
};

}  // namespace

void ReadoutTableModel::SetGrid(StringGrid grid, int dateLayout) {
  // The reset makes attached views and proxies drop every row they had.
  beginResetModel();
  grid_ = std::move(grid);
  dateLayout_ = dateLayout;
  endResetModel();
}

int ReadoutTableModel::rowCount(const QModelIndex& parent) const {
  // The max keeps an empty grid at 0 rows instead of -1.
  return parent.isValid() ? 0 : std::max(grid_.RowCount() - 1, 0);
}

int ReadoutTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

QVariant ReadoutTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::string& cell = grid_.Cell(index.column(), index.row() + 1);
  if (role == Qt::DisplayRole) return FromCp1252(cell);
  if (role == Qt::UserRole) return SortKey(cell, dateLayout_);
  return {};
}

QVariant ReadoutTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  return FromCp1252(grid_.Cell(section, 0)).trimmed();
}

QVariant ReadoutTableModel::SortKey(const std::string& cell, int dateLayout) {
  const QString text = FromCp1252(cell).trimmed();
  if (text.isEmpty()) return {};
  bool number = false;
  // A decimal comma counts, so "3,5" gives 3.5; a date such as "05.03.24  14:30" fails here and
  // goes on to the layouts.
  const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
  if (number) return value;
  if (dateLayout >= 0 && dateLayout < static_cast<int>(std::size(kLayouts))) {
    const DateLayout& layout = kLayouts[dateLayout];
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(layout.pattern)).match(text);
    if (m.hasMatch()) {
      // Two-digit years land in 2000..2099: with layout 0, "05.03.24  14:30" gives the key
      // "202403051430".
      int year = m.captured(layout.year).toInt();
      if (year < 100) year += 2000;
      // "YYYYMMDDhhmm" sorts as the time does.
      return QStringLiteral("%1%2%3%4%5")
          .arg(year, 4, 10, QLatin1Char('0'))
          .arg(m.captured(layout.month), m.captured(layout.day), m.captured(4), m.captured(5));
    }
  }
  return text;
}

bool ReadoutSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(Qt::UserRole);
  const QVariant b = right.data(Qt::UserRole);
  // Empty cells last, whichever the direction.
  if (!a.isValid() || !b.isValid()) {
    if (a.isValid() == b.isValid()) return false;
    const bool emptyLeft = !a.isValid();
    // The proxy turns the order round for a descending sort, so the answer is flipped here to keep
    // blank cells after the others either way.
    return sortOrder() == Qt::AscendingOrder ? !emptyLeft : emptyLeft;
  }
  const bool aNumber = a.typeId() == QMetaType::Double;
  const bool bNumber = b.typeId() == QMetaType::Double;
  if (aNumber && bNumber) return a.toDouble() < b.toDouble();
  if (aNumber != bNumber) return aNumber;  // numbers before texts
  return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

}  // namespace zemat::app
