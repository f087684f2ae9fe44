#pragma once
// The selected readout's table, read-only: row 0 of the grid gives the column headings, the rows
// below are the measurements. Sorting compares numbers as numbers and dates as dates (in the date
// layout the table was made with), other texts as texts; the rows start in the order read.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include "table/grid.h"

namespace zemat::app {

class ReadoutTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // `dateLayout`: the date/time layout index (0..4) of the settings the grid was made with.
  void SetGrid(StringGrid grid, int dateLayout);
  const StringGrid& Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // What a cell sorts by (Qt::UserRole).
  static QVariant SortKey(const std::string& cell, int dateLayout);

 private:
  StringGrid grid_;
  int dateLayout_ = 0;
};

class ReadoutSortModel final : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace zemat::app
