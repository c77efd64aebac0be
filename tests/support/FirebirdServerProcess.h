#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tarvio::testing {

// A Firebird 3 server of its own for one test: an ordinary process (/usr/sbin/firebird, package
// firebird3.0-server) with a private configuration, security database and lock folder, listening
// on a free port of 127.0.0.1 only. Its SYSDBA password is `password()`; databases are created in
// `folder()` by the server itself, so they belong to the process that runs the test.
class FirebirdServerProcess {
public:
  FirebirdServerProcess();
  ~FirebirdServerProcess();
  FirebirdServerProcess(const FirebirdServerProcess &) = delete;
  FirebirdServerProcess &operator=(const FirebirdServerProcess &) = delete;

  bool started() const { return port_ > 0; }
  // Why the server is not running; a test skips with this text.
  QString error() const { return error_; }

  int port() const { return port_; }
  QString password() const { return QStringLiteral("tarvio-teste-servidor"); }
  QString folder() const { return dir_.filePath(QStringLiteral("db")); }

  // Runs SQL text through isql-fb against `database` (a path in folder()) on this server;
  // true when isql reported no error. `output` receives what it printed.
  bool runSql(const QString &database, const QString &sql, QString *output = nullptr,
              bool createDatabase = false) const;

  static QString programPath() { return QStringLiteral("/usr/sbin/firebird"); }

private:
  bool writeConfiguration(int port);
  bool createSecurityDatabase();
  bool waitForListening(int port);

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  QString error_;
};

} // namespace tarvio::testing
