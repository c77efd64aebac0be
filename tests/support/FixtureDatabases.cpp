/*
 * Makes Firebird database files through the C client API and places copies of them under the data
 * root. The constructor gets a template for each database from templateFor, which runs create() on
 * the fixture script the first time and returns the remembered path afterwards; copyTo then
 * replaces the file at the mapped location. Client errors pass through check(), which turns them
 * into std::runtime_error, so a failed build or copy escapes from the constructor.
 */
#include "FixtureDatabases.h"

#include "platform/DataRoot.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ibase.h>

#include <array>
#include <stdexcept>

namespace tarvio::testing {

namespace {

using Status = std::array<ISC_STATUS, ISC_STATUS_LENGTH>;

// The client's status vector as an exception, for the test that needed the database.
void check(const Status &status, const QString &what) {
  // An error is a first entry of 1 followed by a nonzero code; a successful call and a zero-filled
  // vector both pass.
  if (status[0] != 1 || status[1] == 0)
    return;
  QString text = what;
  char buffer[1024];
  const ISC_STATUS *cursor = status.data();
  // Each fb_interpret call yields one message and moves the cursor on, until it returns 0, so the
  // exception carries the full chain of messages.
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
    text += QLatin1Char('\n') + QString::fromLocal8Bit(buffer);
  throw std::runtime_error(text.toStdString());
}

// Runs one statement in a transaction of its own and commits it, so that later statements in a
// script can use the objects it defined.
void executeImmediate(isc_db_handle &db, const QByteArray &sql) {
  Status status{};
  isc_tr_handle tr = 0;
  isc_start_transaction(status.data(), &tr, 1, &db, 0, nullptr);
  check(status, QStringLiteral("start transaction"));
  isc_dsql_execute_immediate(status.data(), &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
  if (status[0] == 1 && status[1] != 0) {
    // The rollback gets its own vector; reusing status would overwrite the error that check() is
    // about to report.
    Status ignored{};
    isc_rollback_transaction(ignored.data(), &tr);
    check(status, QString::fromUtf8(sql));
  }
  isc_commit_transaction(status.data(), &tr);
  check(status, QStringLiteral("commit"));
}

// Databases built once per test program, copied for every test.
QString templateFor(const QString &name, const QString &characterSet) {
  // Both statics last until the program ends, when the folder and its templates are deleted. The
  // key is the name alone, so the character set counts only on the first call for a name. A path
  // is stored only after create() succeeds, so a build that threw is tried again next time.
  static QTemporaryDir folder;
  static QHash<QString, QString> built;
  const auto it = built.constFind(name);
  if (it != built.constEnd())
    return *it;
  const QString path = folder.filePath(name + QStringLiteral(".fdb"));
  FixtureDatabases::create(path, FixtureDatabases::fixture(name + QStringLiteral(".sql")),
                           characterSet);
  built.insert(name, path);
  return path;
}

QString copyTo(const QString &windowsPath, const QString &templatePath) {
  const QString path = platform::mapPath(windowsPath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QFile::copy refuses to overwrite, so a database left by an earlier use must go first.
  QFile::remove(path);
  if (!QFile::copy(templatePath, path))
    throw std::runtime_error(("cannot copy the fixture database to " + path).toStdString());
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

void writeConnectionFile(const QString &windowsFile, const QString &section,
                         const QString &database) {
  platform::IniFile file(platform::mapPath(windowsFile));
  // The database keeps its Windows form here; only the path of the INI file itself is mapped.
  file.WriteString(section, QStringLiteral("Database"), database);
  file.WriteString(section, QStringLiteral("HostName"), QString());
  file.WriteString(section, QStringLiteral("LibraryLocation"), QString());
  file.WriteString(section, QStringLiteral("Port"), QStringLiteral("3050"));
  file.WriteString(section, QStringLiteral("Protocol"), QStringLiteral("firebirdd-3.0"));
}

} // namespace

FixtureDatabases::FixtureDatabases()
    : crmPath_(
          copyTo(CrmDatabase, templateFor(QStringLiteral("crm"), QStringLiteral("ISO8859_1")))),
      koltPath_(
          copyTo(KoltDatabase, templateFor(QStringLiteral("kolt"), QStringLiteral("WIN1252")))) {}

void FixtureDatabases::writeConnectionFiles() const {
  writeConnectionFile(QStringLiteral("C:\\CRM_QT\\ConnectionDefs_CRM_QT.ini"),
                      QStringLiteral("FireBird"), CrmDatabase);
  writeConnectionFile(QStringLiteral("C:\\Kolt80\\ConnectionDefs_Kolt80.ini"),
                      QStringLiteral("Zeos"), KoltDatabase);
}

QString FixtureDatabases::fixture(const QString &name) {
  QFile file(QStringLiteral(TARVIO_FIXTURES_DIR) + QLatin1Char('/') + name);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(("missing fixture " + file.fileName()).toStdString());
  return QString::fromUtf8(file.readAll());
}

// Comments go first, so a terminator inside one does not cut a statement. Quotes are not
// recognised, so scripts must keep "--" and the current terminator out of string literals. "SET
// TERM ^ ;" is cut at ";" and makes "^" the terminator; a later "SET TERM ; ^" is cut at "^" and
// restores ";". Neither line reaches the result.
QStringList FixtureDatabases::statements(const QString &script) {
  static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
  static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  QString text = script;
  text.remove(comment);
  QStringList result;
  QString terminator = QStringLiteral(";");
  QString current;
  for (qsizetype at = 0; at < text.size();) {
    const qsizetype end = text.indexOf(terminator, at);
    // Without a further terminator the rest of the text is taken, so an unterminated last
    // statement is kept.
    current += text.mid(at, end < 0 ? -1 : end - at);
    at = end < 0 ? text.size() : end + terminator.size();
    const QString statement = current.trimmed();
    current.clear();
    if (statement.isEmpty())
      continue;
    const auto term = setTerm.match(statement);
    if (term.hasMatch())
      terminator = term.captured(1);
    else
      result << statement;
  }
  return result;
}

void FixtureDatabases::create(const QString &path, const QString &script,
                              const QString &characterSet) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  Status status{};
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  const QByteArray ddl = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                                        "DEFAULT CHARACTER SET %2")
                             .arg(path, characterSet)
                             .toUtf8();
  // Both handles start at 0, as no database is attached yet; a successful CREATE DATABASE leaves
  // db attached for the statements that follow.
  isc_dsql_execute_immediate(status.data(), &db, &tr, 0, ddl.constData(), SQL_DIALECT_V6, nullptr);
  check(status, QStringLiteral("create ") + path);
  try {
    for (const QString &statement : statements(script))
      executeImmediate(db, statement.toUtf8());
  } catch (...) {
    // Detaches so that a failing script does not leave the file open. The exception already holds
    // its message, so overwriting status loses nothing.
    isc_detach_database(status.data(), &db);
    throw;
  }
  // The file must be closed before templateFor hands it out for copying.
  isc_detach_database(status.data(), &db);
  check(status, QStringLiteral("detach"));
}

} // namespace tarvio::testing
