#pragma once

#include <QAbstractTableModel>

namespace tarvio::data {
class TDataSet;
}

namespace tarvio::app {

// Whether the dataset was opened, closed or reselected since the grid last looked.
enum class Reselected { No, Yes };

// The grid's read-only view of a dataset: every column of every row it holds, the column names
// as headers and a mark on the row the dataset stands on. The dataset does not announce its
// changes, so the window calls refresh() whenever it may have changed.
class DataSetModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit DataSetModel(data::TDataSet &dataSet, QObject *parent = nullptr);

  // Re-reads the dataset: all of it when it was opened, closed or reselected, else its values.
  void refresh(Reselected reselected = Reselected::No);
  // The 0-based row the dataset stands on, or -1 when it is closed or empty.
  int currentRow() const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

private:
  data::TDataSet &dataSet_;
  // The shape last reported to the view; the dataset may already hold another.
  int rows_ = 0;
  int columns_ = 0;
};

} // namespace tarvio::app
