/*
 * Keeps a fully loaded set of rows in memory with a cursor over it, and passes each change through
 * a buffer. Edit and startInsert fill buffer_, fields read and write it while the state is dsEdit
 * or dsInsert, and Post hands it to the subclass's store method before touching rows_. columns_
 * and fields_ run in parallel, index for index, and are emptied by Close, so a TField pointer or
 * reference must not be kept past it. Moves and searches first go through checkBrowseMode, which
 * posts a pending change, so an error from the store can surface there too.
 */
#include "data/TDataSet.h"

#include "data/DatabaseError.h"
#include "data/FieldConversion.h"

namespace tarvio::data {

TDataSet::TDataSet(QString name) : name_(std::move(name)) {}

TDataSet::~TDataSet() = default;

void TDataSet::fail(const QString &message) const {
  throw EDatabaseError(QStringLiteral("%1: %2").arg(name_, message));
}

void TDataSet::notify(const std::function<void(TDataSet &)> &handler) {
  if (handler)
    handler(*this);
}

void TDataSet::Open() {
  if (Active())
    return;
  // Loading into locals leaves the dataset closed and its members untouched when loadRows throws.
  std::vector<ColumnDef> columns;
  std::vector<QVariantList> rows;
  loadRows(columns, rows);
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  fields_.clear();
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
    fields_.push_back(std::make_unique<TField>(*this, i));
  state_ = TDataSetState::dsBrowse;
  current_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
  notify(AfterOpen);
}

void TDataSet::Close() {
  if (!Active())
    return;
  state_ = TDataSetState::dsInactive;
  rows_.clear();
  fields_.clear();
  columns_.clear();
  buffer_.clear();
  current_ = 0;
  bof_ = eof_ = true;
  notify(AfterClose);
}

// Unlike Close, this keeps columns_ and fields_, so TField references stay valid, and it calls no
// handler.
void TDataSet::discardRows() {
  rows_.clear();
  buffer_.clear();
  if (Active())
    state_ = TDataSetState::dsBrowse;
  current_ = 0;
  bof_ = eof_ = true;
}

void TDataSet::checkActive() const {
  if (!Active())
    fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkBrowseMode() {
  checkActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
    Post();
}

void TDataSet::moveTo(int row) {
  // With 4 rows, a request for row 4 is clamped to 3. With none, min gives -1 and max lifts it to
  // 0, the value current_ has whenever there are no rows.
  current_ = std::max(0, std::min(row, RecordCount() - 1));
  bof_ = eof_ = rows_.empty();
  notify(AfterScroll);
}

void TDataSet::First() {
  checkBrowseMode();
  moveTo(0);
  // moveTo resets both flags, so the boundary flag has to be set after it.
  bof_ = true;
}

void TDataSet::Next() {
  checkBrowseMode();
  // On the last of 3 rows, 2 + 1 >= 3 sets eof_ while current_ stays 2 and AfterScroll is not
  // called.
  if (current_ + 1 >= RecordCount()) {
    eof_ = true;
    bof_ = rows_.empty();
    return;
  }
  moveTo(current_ + 1);
}

void TDataSet::Prior() {
  checkBrowseMode();
  if (current_ == 0) {
    bof_ = true;
    eof_ = rows_.empty();
    return;
  }
  moveTo(current_ - 1);
}

void TDataSet::Last() {
  checkBrowseMode();
  moveTo(RecordCount() - 1);
  eof_ = true;
}

void TDataSet::Edit() {
  checkActive();
  if (state_ != TDataSetState::dsBrowse)
    return;
  if (rows_.empty())
    fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
  buffer_ = rows_[current_];
  state_ = TDataSetState::dsEdit;
}

void TDataSet::startInsert(int position) {
  if (!Active() && opensOnInsert())
    Open();
  checkBrowseMode();
  // The new row lives outside rows_ until Post, so Cancel has no row to take out again.
  buffer_ = QVariantList(static_cast<qsizetype>(columns_.size()));
  // Lets storeInsert tell a column set to null from one that was never set.
  assigned_.assign(columns_.size(), false);
  insertAt_ = position;
  state_ = TDataSetState::dsInsert;
  // The state is already dsInsert here, so the handler can fill in fields, and those count as
  // assigned.
  notify(AfterInsert);
}

void TDataSet::Insert() { startInsert(rows_.empty() ? 0 : current_); }

void TDataSet::Append() { startInsert(RecordCount()); }

void TDataSet::Post() {
  checkActive();
  if (state_ == TDataSetState::dsEdit) {
    // Storing comes first: if it throws, the old row, buffer_ and the edit state all remain.
    storeEdit(rows_[current_], buffer_);
    rows_[current_] = buffer_;
  } else if (state_ == TDataSetState::dsInsert) {
    // storeInsert may complete the row, so it gets a copy, and buffer_ stays as entered if it
    // throws.
    QVariantList row = buffer_;
    storeInsert(row, assigned_);
    rows_.insert(rows_.begin() + insertAt_, row);
    current_ = insertAt_;
    bof_ = eof_ = false;
  } else {
    return;
  }
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
}

void TDataSet::Cancel() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
    state_ = TDataSetState::dsBrowse;
  buffer_.clear();
}

void TDataSet::Delete() {
  checkActive();
  // A row still being inserted is dropped, as the original datasets do.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  Cancel();
  if (rows_.empty())
    fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
  storeDelete(rows_[current_]);
  rows_.erase(rows_.begin() + current_);
  // Erasing index 4 of 5 rows leaves 4, so wasLast is true. moveTo then steps back to 3 and clears
  // eof_, which is set again so that a loop deleting until Eof ends.
  const bool wasLast = current_ >= RecordCount();
  moveTo(current_);
  eof_ = eof_ || wasLast;
}

bool TDataSet::Locate(const QString &keyFields, const QVariantList &values, LocateOptions options) {
  checkBrowseMode();
  const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (names.size() != values.size())
    fail(QStringLiteral("Locate needs one value per field"));
  std::vector<const TField *> fields;
  QVariantList wanted;
  for (int i = 0; i < names.size(); ++i) {
    const TField &f = FieldByName(names[i].trimmed());
    fields.push_back(&f);
    // Each value is converted to its column's kind once, before the scan, so cells are compared
    // with like values.
    wanted.append(variantToCell(values[i], f.DataType()));
  }
  for (int row = 0; row < RecordCount(); ++row) {
    bool match = true;
    for (std::size_t i = 0; i < fields.size() && match; ++i) {
      const FieldKind kind = fields[i]->DataType();
      const QVariant &cell = rows_[row][fields[i]->Index()];
      const bool text = kind == FieldKind::String || kind == FieldKind::TextBlob;
      // Prefix matching needs text on both sides; a null cell or a null wanted value goes to
      // cellsEqual instead.
      if (options.partialKey && text && !cell.isNull() && !wanted[i].isNull())
        match = cell.toString().startsWith(wanted[i].toString(), options.caseInsensitive
                                                                     ? Qt::CaseInsensitive
                                                                     : Qt::CaseSensitive);
      else
        match = cellsEqual(cell, wanted[i], kind, options.caseInsensitive);
    }
    if (match) {
      moveTo(row);
      return true;
    }
  }
  return false;
}

TField *TDataSet::FindField(const QString &name) {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return fields_[i].get();
  return nullptr;
}

TField &TDataSet::FieldByName(const QString &name) {
  if (TField *f = FindField(name))
    return *f;
  fail(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList TDataSet::GetFieldNames() const {
  QStringList names;
  for (const ColumnDef &c : columns_)
    names << c.name;
  return names;
}

// Reads rows_ directly, so a pending edit shows its old text here until Post.
QString TDataSet::textAt(int row, int column) const {
  return cellToString(rows_.at(row).at(column), columns_.at(column).kind);
}

const QVariant &TDataSet::currentCell(int column) const {
  // The result is a reference, so the null given for an empty dataset must outlive the call.
  static const QVariant null;
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
    return buffer_.at(column);
  return rows_.empty() ? null : rows_[current_].at(column);
}

void TDataSet::assignCell(int column, QVariant value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    fail(QStringLiteral("Dataset not in edit or insert mode"));
  buffer_[column] = std::move(value);
  if (state_ == TDataSetState::dsInsert)
    assigned_[column] = true;
}

} // namespace tarvio::data
