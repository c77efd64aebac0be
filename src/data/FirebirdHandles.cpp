/*
 * Wraps the client library's raw handles in objects whose destructors release them. An attachment
 * comes first, since transactions and statements are started on its handle and must not outlive
 * it. Destructors ignore the status they receive, while constructors and commits turn a failure
 * into an exception through check.
 */
#include "data/FirebirdHandles.h"

#include "data/DatabaseError.h"
#include "data/FirebirdStatus.h"

#include <vector>

namespace tarvio::data::firebird {

namespace {

// Appends the tag, a one-byte length and the value: a user of three letters adds five bytes.
void addItem(QByteArray &dpb, char item, const QByteArray &value) {
  dpb += item;
  dpb += static_cast<char>(value.size());
  dpb += value;
}

QByteArray databaseParameterBlock(const AttachParameters &p) {
  QByteArray dpb(1, char(isc_dpb_version1));
  addItem(dpb, isc_dpb_user_name, p.user);
  if (!p.password.isEmpty())
    addItem(dpb, isc_dpb_password, p.password);
  if (!p.characterSet.isEmpty())
    addItem(dpb, isc_dpb_lc_ctype, p.characterSet);
  addItem(dpb, isc_dpb_sql_dialect, QByteArray(1, char(SQL_DIALECT_V6)));
  return dpb;
}

// With nowait a locked row fails at once, which check reports as ELockConflict; rec_version lets
// reads see the last committed version of a row that another transaction is changing.
const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                     isc_tpb_nowait};

// One database of isc_start_multiple, laid out as the client library reads it.
struct TransactionElement {
  isc_db_handle *database;
  int tpbLength;
  const char *tpb;
};

// The client zeroes the handle after a successful commit or rollback, so a finished transaction is
// left alone here, and one whose commit failed is still rolled back.
void rollbackQuietly(isc_tr_handle &handle) {
  if (handle == 0)
    return;
  StatusVector status{};
  isc_rollback_transaction(status.data(), &handle);
}

} // namespace

Attachment::Attachment(const AttachParameters &parameters) {
  const QByteArray dpb = databaseParameterBlock(parameters);
  StatusVector status{};
  // A name length of 0 tells the client that the path ends with a zero byte.
  isc_attach_database(status.data(), 0, parameters.database.constData(), &handle_,
                      static_cast<short>(dpb.size()), dpb.constData());
  check(status);
}

Attachment::~Attachment() {
  StatusVector status{};
  isc_detach_database(status.data(), &handle_);
}

Transaction::Transaction(Attachment &attachment) : attachment_(attachment) {
  StatusVector status{};
  isc_start_transaction(status.data(), &own_, 1, attachment.handle(),
                        static_cast<unsigned short>(sizeof kTpb), kTpb);
  check(status);
}

// handle_ points at the other object's handle and own_ stays 0, which makes owned() false; the
// shared handle must outlive this object.
Transaction::Transaction(Attachment &attachment, isc_tr_handle *shared)
    : attachment_(attachment), handle_(shared) {}

Transaction::~Transaction() {
  if (owned())
    rollbackQuietly(own_);
}

void Transaction::commit() {
  if (!owned())
    throw EDatabaseError(QStringLiteral("A shared transaction is committed by its owner"));
  StatusVector status{};
  isc_commit_transaction(status.data(), &own_);
  check(status);
}

MultiTransaction::MultiTransaction(std::initializer_list<Attachment *> attachments) {
  std::vector<TransactionElement> elements;
  for (Attachment *attachment : attachments)
    elements.push_back({attachment->handle(), static_cast<int>(sizeof kTpb), kTpb});
  StatusVector status{};
  isc_start_multiple(status.data(), &handle_, static_cast<short>(elements.size()), elements.data());
  check(status);
}

MultiTransaction::~MultiTransaction() { rollbackQuietly(handle_); }

void MultiTransaction::commit() {
  StatusVector status{};
  // The prepare phase asks each database to guarantee its part before the commit. If it fails, the
  // exception leaves the handle set and the destructor rolls back.
  isc_prepare_transaction(status.data(), &handle_);
  check(status);
  isc_commit_transaction(status.data(), &handle_);
  check(status);
}

void MultiTransaction::rollback() {
  StatusVector status{};
  isc_rollback_transaction(status.data(), &handle_);
  check(status);
}

StatementHandle::StatementHandle(Attachment &attachment) {
  StatusVector status{};
  isc_dsql_allocate_statement(status.data(), attachment.handle(), &handle_);
  check(status);
}

StatementHandle::~StatementHandle() {
  if (handle_ == 0)
    return;
  StatusVector status{};
  isc_dsql_free_statement(status.data(), &handle_, DSQL_drop);
}

} // namespace tarvio::data::firebird
