/*
 * Opens a Firebird attachment on demand and runs each statement either in a transaction of its own
 * or inside the transaction of the unit that holds the connection. Both routes end in runIn, which
 * reads all rows and applies the row check; they differ in how a failed check is undone. Connect
 * also settles the character set used to encode statement text. Column and key lookups go through
 * execute like other statements, so they join an open unit too.
 */
#include "data/TConnection.h"

#include "data/CharacterSet.h"
#include "data/DatabaseError.h"
#include "data/FirebirdHandles.h"
#include "data/FirebirdStatement.h"
#include "platform/DataRoot.h"

#include <optional>

namespace tarvio::data {

namespace {

const QString kNone = QStringLiteral("NONE");

// Each item of the connection parameter block carries its length in one byte.
constexpr qsizetype kMaxParameterBytes = 255;

// A longer value would wrap its length byte and corrupt the items after it; the value itself is
// never part of the message.
QByteArray parameterBytes(const QString &value, const QString &what) {
  // The limit counts UTF-8 bytes, not characters: 128 letters of two bytes each make 256 and are
  // refused.
  const QByteArray bytes = value.toUtf8();
  if (bytes.size() > kMaxParameterBytes)
    throw EDatabaseError(QStringLiteral("%1 do banco de dados tem %2 bytes; o máximo é %3")
                             .arg(what)
                             .arg(bytes.size())
                             .arg(kMaxParameterBytes));
  return bytes;
}

// Runs a statement in a transaction and returns its rows; throws when the check fails.
ResultSet runIn(firebird::Transaction &transaction, const CharacterSet &charset, const QString &sql,
                const QVariantList &parameters, RowCheck check) {
  ResultSet result;
  {
    // The inner block destroys the statement before the check can throw and before the caller
    // commits.
    firebird::Statement statement(transaction, charset, charset.encode(sql));
    statement.execute(parameters);
    result.columns = statement.columns();
    QVariantList row;
    while (statement.fetch(row))
      result.rows.push_back(row);
    result.rowsAffected = statement.rowsAffected();
  }
  // The change has already been made in the transaction at this point, so throwing is what keeps
  // the caller from committing it.
  if (check == RowCheck::ExactlyOne && result.rowsAffected == 0)
    throw EDatabaseError(QStringLiteral("Record not found or changed by another user"));
  if (check == RowCheck::ExactlyOne && result.rowsAffected > 1)
    throw EDatabaseError(
        QStringLiteral("A chave da linha corresponde a %1 linhas; nada foi alterado")
            .arg(result.rowsAffected));
  return result;
}

// Runs a statement in a transaction of its own, committed when the check passes.
ResultSet run(firebird::Attachment &attachment, const CharacterSet &charset, const QString &sql,
              const QVariantList &parameters, RowCheck check) {
  // If runIn throws, commit is skipped and the transaction object is destroyed uncommitted, which
  // undoes the statement.
  firebird::Transaction transaction(attachment);
  ResultSet result = runIn(transaction, charset, sql, parameters, check);
  transaction.commit();
  return result;
}

// Runs a statement inside a unit's transaction. A checked statement runs under a savepoint, so a
// failed check undoes that statement alone and the unit can still decide to go on.
ResultSet runShared(firebird::Attachment &attachment, isc_tr_handle *shared,
                    const CharacterSet &charset, const QString &sql, const QVariantList &parameters,
                    RowCheck check) {
  // Works on the unit's handle and does not commit here, because ending the shared transaction is
  // the unit's decision.
  firebird::Transaction transaction(attachment, shared);
  if (check == RowCheck::Any)
    return runIn(transaction, charset, sql, parameters, check);
  // Savepoint commands go straight to runIn with no row check, so they do not open savepoints of
  // their own.
  const auto plain = [&](const char *text) {
    runIn(transaction, charset, QString::fromLatin1(text), {}, RowCheck::Any);
  };
  plain("SAVEPOINT TARVIO_LINHA");
  try {
    ResultSet result = runIn(transaction, charset, sql, parameters, check);
    plain("RELEASE SAVEPOINT TARVIO_LINHA ONLY");
    return result;
  } catch (const EDatabaseError &) {
    // Rolling back to a savepoint leaves it in place, so it is released as well. ONLY keeps the
    // release from touching savepoints set later.
    plain("ROLLBACK TO SAVEPOINT TARVIO_LINHA");
    plain("RELEASE SAVEPOINT TARVIO_LINHA ONLY");
    throw;
  }
}

QString defaultCharacterSet(firebird::Attachment &attachment) {
  // The set is not known yet, so this query is run with NONE. It calls run directly, because
  // execute would need the connection that Connect is still building.
  const ResultSet r =
      run(attachment, CharacterSet::forName(kNone),
          QStringLiteral("select rdb$character_set_name from rdb$database"), {}, RowCheck::Any);
  // System names are stored in padded CHAR columns, so the blanks must go before the name is
  // compared or looked up.
  const QString name = r.rows.empty() ? QString() : r.rows.front().front().toString().trimmed();
  return name.isEmpty() ? kNone : name;
}

QStringList firstColumn(const ResultSet &r) {
  QStringList names;
  for (const QVariantList &row : r.rows)
    names << row.front().toString().trimmed();
  return names;
}

} // namespace

// The attachment and the character set are set and cleared together. The unit is a borrowed
// pointer, and null means that statements commit on their own.
struct TConnection::Impl {
  std::unique_ptr<firebird::Attachment> attachment;
  std::optional<CharacterSet> charset;
  QHash<QString, QStringList> primaryKeys;
  firebird::MultiTransaction *unit = nullptr;
};

TConnection::TConnection(QString name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
TConnection::~TConnection() = default;

QString TConnection::attachTarget() const {
  if (HostName.isEmpty())
    return platform::mapPath(Database);
  // Host "erp", port 3050 and database "D:\Dados\BASE.FDB" give "erp/3050:D:\Dados\BASE.FDB".
  return QStringLiteral("%1/%2:%3").arg(HostName).arg(Port).arg(Database);
}

void TConnection::Connect() {
  // Throws while a unit is open, so a reconnect cannot pull the attachment from under its
  // transaction.
  Disconnect();
  // An unsupported set is refused before anything is opened.
  std::optional<CharacterSet> charset;
  if (!ClientCodepage.isEmpty())
    charset = CharacterSet::forName(ClientCodepage);
  firebird::AttachParameters p;
  p.database = attachTarget().toUtf8();
  p.user = parameterBytes(User, QStringLiteral("O usuário"));
  p.password =
      parameterBytes(PasswordSource ? PasswordSource() : QString(), QStringLiteral("A senha"));
  p.characterSet = ClientCodepage.toLatin1();
  auto attachment = std::make_unique<firebird::Attachment>(p);
  if (!charset) {
    // No set configured: text is exchanged in the database's default set, converted here.
    const QString name = defaultCharacterSet(*attachment);
    charset = CharacterSet::forName(name);
    if (name != kNone) {
      p.characterSet = name.toLatin1();
      // The set is chosen when attaching, so using the default set takes a second attachment; the
      // first is closed before it opens.
      attachment.reset();
      attachment = std::make_unique<firebird::Attachment>(p);
    }
  }
  // Stored only after every step has succeeded. A failure before this leaves the connection
  // closed, not half configured.
  impl_->charset = charset;
  impl_->attachment = std::move(attachment);
}

void TConnection::Disconnect() {
  if (impl_->unit != nullptr)
    throw EDatabaseError(QStringLiteral("%1: a unit of work is still open").arg(name_));
  impl_->attachment.reset();
  impl_->charset.reset();
  // The next Connect may open a different database, where the same table can have another key.
  impl_->primaryKeys.clear();
}

bool TConnection::Connected() const { return impl_->attachment != nullptr; }

void TConnection::ensureConnected() {
  if (!Connected())
    Connect();
}

ResultSet TConnection::execute(const QString &sql, const QVariantList &parameters, RowCheck check) {
  // Runs before connecting, so a hook that throws leaves a closed connection closed.
  if (BeforeExecute)
    BeforeExecute(sql);
  ensureConnected();
  if (impl_->unit != nullptr)
    return runShared(*impl_->attachment, impl_->unit->handle(), *impl_->charset, sql, parameters,
                     check);
  return run(*impl_->attachment, *impl_->charset, sql, parameters, check);
}

bool TConnection::InUnitOfWork() const { return impl_->unit != nullptr; }

firebird::Attachment &TConnection::attachment() {
  ensureConnected();
  return *impl_->attachment;
}

// Passing null sends later statements back to transactions of their own.
void TConnection::setUnit(firebird::MultiTransaction *unit) { impl_->unit = unit; }

QStringList TConnection::GetColumnNames(const QString &table) {
  // The table may be stored as written or in upper case: "Vendas" finds Vendas as well as VENDAS.
  return firstColumn(execute(QStringLiteral("select rdb$field_name from rdb$relation_fields "
                                            "where rdb$relation_name in (?, ?) "
                                            "order by rdb$field_position"),
                             {table, table.toUpper()}));
}

QStringList TConnection::primaryKey(const QString &table) {
  const auto cached = impl_->primaryKeys.constFind(table);
  if (cached != impl_->primaryKeys.constEnd())
    return *cached;
  const QStringList columns = firstColumn(
      execute(QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c "
                             "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                             "where c.rdb$relation_name in (?, ?) "
                             "and c.rdb$constraint_type = 'PRIMARY KEY' "
                             "order by s.rdb$field_position"),
              {table, table.toUpper()}));
  // An empty list is cached too, so a table without a primary key is looked up once per connection
  // for each spelling. A key added to the table meanwhile is not seen until the connection is
  // reopened.
  impl_->primaryKeys.insert(table, columns);
  return columns;
}

} // namespace tarvio::data
