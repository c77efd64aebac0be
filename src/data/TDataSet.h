#pragma once

#include "data/ColumnDef.h"
#include "data/TField.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace tarvio::data {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false; // text fields match when they start with the value
};

// Rows read all at once, a current row, and the edit cycle of the original datasets: Edit,
// Insert or Append start a change in a buffer, Post stores it (subclasses say where), Cancel
// drops it. Moving to another row posts a pending change; closing drops it.
class TDataSet {
public:
  explicit TDataSet(QString name);
  virtual ~TDataSet();
  TDataSet(const TDataSet &) = delete;
  TDataSet &operator=(const TDataSet &) = delete;

  const QString &Name() const { return name_; }

  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return rows_.empty(); }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  // 1-based number of the current row; 0 when there is none.
  int RecNo() const { return rows_.empty() ? 0 : current_ + 1; }

  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();

  // Moves to the first row whose fields (names separated by ";") hold the values; false leaves
  // the current row where it was.
  bool Locate(const QString &keyFields, const QVariantList &values, LocateOptions options = {});

  // Column names match without regard to case. FieldByName throws EDatabaseError
  // ("<dataset>: Field 'X' not found") for a missing column.
  TField &FieldByName(const QString &name);
  TField *FindField(const QString &name);
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField &Fields(int index) { return *fields_.at(index); }
  QStringList GetFieldNames() const;
  const std::vector<ColumnDef> &columns() const { return columns_; }
  // A row's value as text, for displays that show every row (the main window's grid).
  QString textAt(int row, int column) const;

  // Called after Insert or Append started a new row.
  std::function<void(TDataSet &)> AfterInsert;
  // Called after the dataset opened, closed, or moved to another row.
  std::function<void(TDataSet &)> AfterOpen;
  std::function<void(TDataSet &)> AfterClose;
  std::function<void(TDataSet &)> AfterScroll;

protected:
  // Fills the columns and all rows when the dataset opens.
  virtual void loadRows(std::vector<ColumnDef> &columns, std::vector<QVariantList> &rows) = 0;
  // Stores a new row; may complete it with values the store assigned (a generated key).
  virtual void storeInsert(QVariantList &row, const std::vector<bool> &assigned) = 0;
  virtual void storeEdit(const QVariantList &before, const QVariantList &after) = 0;
  virtual void storeDelete(const QVariantList &row) = 0;
  // Memory tables open themselves when a row is added to a closed table.
  virtual bool opensOnInsert() const { return false; }

  [[noreturn]] void fail(const QString &message) const;
  void discardRows();

private:
  friend class TField;
  const QVariant &currentCell(int column) const;
  void assignCell(int column, QVariant value);
  void checkActive() const;
  void checkBrowseMode();
  void startInsert(int position);
  void moveTo(int row);
  void notify(const std::function<void(TDataSet &)> &handler);

  QString name_;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<ColumnDef> columns_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<QVariantList> rows_;
  int current_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  QVariantList buffer_;
  std::vector<bool> assigned_;
  int insertAt_ = 0;
};

} // namespace tarvio::data
