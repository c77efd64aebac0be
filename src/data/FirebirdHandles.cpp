#include "data/FirebirdHandles.h"

#include "data/FirebirdStatus.h"

namespace tarvio::data::firebird {

namespace {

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

} // namespace

Attachment::Attachment(const AttachParameters &parameters) {
  const QByteArray dpb = databaseParameterBlock(parameters);
  StatusVector status{};
  isc_attach_database(status.data(), 0, parameters.database.constData(), &handle_,
                      static_cast<short>(dpb.size()), dpb.constData());
  check(status);
}

Attachment::~Attachment() {
  StatusVector status{};
  isc_detach_database(status.data(), &handle_);
}

Transaction::Transaction(Attachment &attachment) : attachment_(attachment) {
  static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                             isc_tpb_rec_version, isc_tpb_nowait};
  StatusVector status{};
  isc_start_transaction(status.data(), &handle_, 1, attachment.handle(),
                        static_cast<unsigned short>(sizeof tpb), tpb);
  check(status);
}

Transaction::~Transaction() {
  if (handle_ == 0)
    return;
  StatusVector status{};
  isc_rollback_transaction(status.data(), &handle_);
}

void Transaction::commit() {
  StatusVector status{};
  isc_commit_transaction(status.data(), &handle_);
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
