/*
 * Prepares one SQL statement, then executes it and delivers its rows as variants. The constructor
 * prepares and describes both sides, so the column list and parameter count are known before
 * execute runs. Execution binds one value per marker, and fetch afterwards decodes rows from
 * buffers that the output descriptor points into. Those buffers are reused for each row, so
 * readRow copies values out before the next fetch. The transaction and character set are held by
 * reference and must outlive the statement.
 */
#include "data/FirebirdStatement.h"

#include "data/DatabaseError.h"
#include "data/FirebirdStatus.h"
#include "data/FirebirdValues.h"

#include <algorithm>
#include <new>

namespace tarvio::data::firebird {

namespace {

constexpr ISC_STATUS kEndOfCursor = 100;

// Info buffers hold integers with the low byte first, whatever the machine's own order.
int infoInteger(const char *at, int length) {
  return static_cast<int>(isc_vax_integer(at, static_cast<short>(length)));
}

} // namespace

Statement::Descriptor Statement::allocate(int count) {
  // At least one slot is allocated, so a statement without columns or markers still has a valid
  // descriptor; calloc leaves its pointers null.
  const int n = std::max(count, 1);
  auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
  if (sqlda == nullptr)
    throw std::bad_alloc();
  sqlda->version = SQLDA_VERSION1;
  sqlda->sqln = static_cast<ISC_SHORT>(n);
  return Descriptor(sqlda);
}

Statement::Statement(Transaction &transaction, const CharacterSet &charset, const QByteArray &sql)
    : transaction_(transaction), charset_(charset), handle_(transaction.attachment()),
      out_(allocate(1)), in_(allocate(1)) {
  StatusVector status{};
  isc_dsql_prepare(status.data(), transaction.handle(), handle_.get(), 0, sql.constData(),
                   SQL_DIALECT_V6, out_.get());
  check(status);
  type_ = statementType();
  describeOutput();
  describeInput();
}

int Statement::statementType() {
  const char items[] = {isc_info_sql_stmt_type};
  char buffer[16] = {};
  StatusVector status{};
  isc_dsql_sql_info(status.data(), handle_.get(), sizeof items, items, sizeof buffer, buffer);
  check(status);
  // Type 0 matches neither a select nor a procedure, so fetch then reports no rows.
  if (buffer[0] != isc_info_sql_stmt_type)
    return 0;
  // The answer is the item byte, a two-byte length and the value, which therefore starts at offset
  // 3.
  return infoInteger(buffer + 3, infoInteger(buffer + 1, 2));
}

void Statement::describeOutput() {
  // Prepare could describe just one column, but sqld has the true count: with five columns, sqld
  // is 5 against sqln 1, and a larger descriptor is filled by a second describe.
  if (out_->sqld > out_->sqln) {
    out_ = allocate(out_->sqld);
    StatusVector status{};
    isc_dsql_describe(status.data(), handle_.get(), SQLDA_VERSION1, out_.get());
    check(status);
  }
  const int n = out_->sqld;
  // Both vectors get their final size before the loop stores addresses into them; growing either
  // later would leave the descriptor pointing at freed memory.
  outBuffers_.assign(n, QByteArray());
  outIndicators_.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    XSQLVAR &var = out_->sqlvar[i];
    columns_.push_back(describeColumn(var, charset_));
    // A varying value starts with a two-byte length that sqllen leaves out: ten bytes of text need
    // 12, and the buffer gets 20 with the spare 8.
    const int extra = (var.sqltype & ~1) == SQL_VARYING ? 2 : 0;
    outBuffers_[i] = QByteArray(var.sqllen + extra + 8, '\0');
    var.sqldata = outBuffers_[i].data();
    var.sqlind = &outIndicators_[i];
  }
}

void Statement::describeInput() {
  StatusVector status{};
  isc_dsql_describe_bind(status.data(), handle_.get(), SQLDA_VERSION1, in_.get());
  check(status);
  if (in_->sqld > in_->sqln) {
    in_ = allocate(in_->sqld);
    isc_dsql_describe_bind(status.data(), handle_.get(), SQLDA_VERSION1, in_.get());
    check(status);
  }
}

void Statement::execute(const QVariantList &parameters) {
  const int n = in_->sqld;
  // A wrong count is refused before any buffer or descriptor entry is touched.
  if (parameters.size() != n)
    throw EDatabaseError(QStringLiteral("A instrução requer %1 parâmetros; %2 foram informados")
                             .arg(n)
                             .arg(parameters.size()));
  // bindValue stores pointers to these elements, so they are sized up front and kept as members
  // while the client reads them.
  inBuffers_.assign(n, QByteArray());
  inIndicators_.assign(n, 0);
  for (int i = 0; i < n; ++i)
    bindValue(in_->sqlvar[i], parameters[i], transaction_, charset_, inBuffers_[i],
              inIndicators_[i]);
  StatusVector status{};
  // Firebird reports a statement with RETURNING as a procedure call whose single row arrives with
  // the execution itself. It is left in the output buffers for the first fetch, as no cursor
  // exists to fetch from.
  const bool returning = type_ == isc_info_sql_stmt_exec_procedure && out_->sqld > 0;
  if (returning)
    isc_dsql_execute2(status.data(), transaction_.handle(), handle_.get(), SQLDA_VERSION1,
                      in_.get(), out_.get());
  else
    isc_dsql_execute(status.data(), transaction_.handle(), handle_.get(), SQLDA_VERSION1,
                     in_.get());
  check(status);
  singletonPending_ = returning;
}

QVariantList Statement::readRow() {
  QVariantList row;
  row.reserve(out_->sqld);
  for (int i = 0; i < out_->sqld; ++i)
    row.append(readValue(out_->sqlvar[i], transaction_, charset_));
  return row;
}

bool Statement::fetch(QVariantList &row) {
  if (singletonPending_) {
    singletonPending_ = false;
    row = readRow();
    return true;
  }
  // Other statements have no cursor, so they answer false instead of provoking a client error.
  if (type_ != isc_info_sql_stmt_select && type_ != isc_info_sql_stmt_select_for_upd)
    return false;
  StatusVector status{};
  const ISC_STATUS result =
      isc_dsql_fetch(status.data(), handle_.get(), SQLDA_VERSION1, out_.get());
  // The end of the rows is a plain return code, tested before check so that it does not count as a
  // failure.
  if (result == kEndOfCursor)
    return false;
  check(status);
  row = readRow();
  return true;
}

qint64 Statement::rowsAffected() {
  const char items[] = {isc_info_sql_records};
  char buffer[64] = {};
  StatusVector status{};
  isc_dsql_sql_info(status.data(), handle_.get(), sizeof items, items, sizeof buffer, buffer);
  check(status);
  if (buffer[0] != isc_info_sql_records)
    return 0;
  // Each entry is an item, a two-byte length and the value; the bounds are checked before
  // anything is read.
  const char *const end = buffer + sizeof buffer;
  qint64 count = 0;
  // Skips the outer item and its length. An entry with a four-byte count takes 3 + 4 = 7 bytes, so
  // the next one starts 7 further on.
  for (const char *p = buffer + 3; end - p >= 3 && *p != isc_info_end;) {
    const char item = *p;
    const int length = infoInteger(p + 1, 2);
    if (length < 0 || end - (p + 3) < length)
      break;
    // The server also reports rows selected, which must stay out of the sum.
    if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
        item == isc_info_req_delete_count)
      count += infoInteger(p + 3, length);
    p += 3 + length;
  }
  return count;
}

} // namespace tarvio::data::firebird
