/*
 * Presents a dataset to a Qt view, reading cell text straight from it and caching just the row and
 * column counts. refresh compares those counts with the dataset and either resets the view or
 * announces changed values.
 */
#include "app/DataSetModel.h"

#include "data/TDataSet.h"

namespace tarvio::app {

DataSetModel::DataSetModel(data::TDataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), dataSet_(dataSet) {
  refresh(Reselected::Yes);
}

void DataSetModel::refresh(Reselected reselected) {
  const int rows = dataSet_.Active() ? dataSet_.RecordCount() : 0;
  const int columns = dataSet_.Active() ? dataSet_.FieldCount() : 0;
  if (reselected == Reselected::Yes || rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // With no cells there is no last index to report, as the row or column would be -1.
  if (rows_ == 0 || columns_ == 0)
    return;
  emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  // The current-row mark lives in the vertical header, so it has to be repainted when the dataset
  // moves.
  emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

int DataSetModel::currentRow() const {
  if (!dataSet_.Active() || dataSet_.IsEmpty())
    return -1;
  // RecNo counts from 1, model rows from 0.
  return dataSet_.RecNo() - 1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || !dataSet_.Active())
    return {};
  // Until the next refresh the view may ask for cells the dataset no longer holds.
  if (index.row() >= dataSet_.RecordCount() || index.column() >= dataSet_.FieldCount())
    return {};
  return dataSet_.textAt(index.row(), index.column());
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return section == currentRow() ? QStringLiteral("▶") : QString();
  if (!dataSet_.Active() || section >= dataSet_.FieldCount())
    return {};
  return dataSet_.columns().at(section).name;
}

} // namespace tarvio::app
