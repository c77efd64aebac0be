/*
 * Gives a test its own Firebird server, built from scratch in a temporary folder. The constructor
 * runs the whole sequence: pick a port, write the configuration, create the security database,
 * start the program, wait until it accepts connections. Each step relies on the ones before it,
 * and the port is stored last, so any early return leaves started() false. After that, runSql
 * sends scripts to the server over TCP through isql-fb, and the destructor stops the process
 * before the folder is removed.
 */
#include "FirebirdServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvio::testing {

namespace {

const QString engineFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
constexpr int startTimeoutMs = 15000;

// Port 0 is a valid argument: freePort passes it so that bind picks the port itself.
sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port nobody listens on now; the server binds it a moment later.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return 0;
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  int port = 0;
  // Binding to port 0 lets the kernel choose, and getsockname then overwrites address with the
  // chosen port. If either call fails, port stays 0, which the constructor takes as a failure.
  if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return false;
  const sockaddr_in address = loopback(port);
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// Starts from the inherited environment so that PATH still finds isql-fb. The server and the
// embedded isql-fb runs must share this root, or they would read different configurations and
// security databases.
QProcessEnvironment serverEnvironment(const QString &root) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD"), root);
  env.insert(QStringLiteral("FIREBIRD_LOCK"), root + "/lock");
  env.insert(QStringLiteral("FIREBIRD_TMP"), root + "/tmp");
  return env;
}

} // namespace

FirebirdServerProcess::FirebirdServerProcess() {
  if (!QFileInfo(programPath()).isExecutable()) {
    error_ = programPath() + " not found (Debian package firebird3.0-server)";
    return;
  }
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder for the server");
    return;
  }
  const int port = freePort();
  // The order matters: the embedded engine reads firebird.conf while the security database is
  // being created, so the file must exist by then.
  if (port == 0 || !writeConfiguration(port) || !createSecurityDatabase())
    return;
  process_.setProcessEnvironment(serverEnvironment(dir_.path()));
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(programPath(), {});
  if (!process_.waitForStarted(startTimeoutMs)) {
    error_ = "Firebird server did not start: " + process_.errorString();
    return;
  }
  if (!waitForListening(port)) {
    error_ = "Firebird server did not listen on port " + QString::number(port) + ": " +
             QString::fromLocal8Bit(process_.readAll());
    return;
  }
  port_ = port;
}

FirebirdServerProcess::~FirebirdServerProcess() {
  // Also covers a constructor that returned before starting the process.
  if (process_.state() == QProcess::NotRunning)
    return;
  // Asks for an orderly shutdown first and kills only after 5 seconds. Waiting here keeps the
  // server from using files that dir_ deletes when it is destroyed.
  process_.terminate();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

bool FirebirdServerProcess::writeConfiguration(int port) {
  const QDir root(dir_.path());
  for (const char *sub : {"lock", "tmp", "db"})
    root.mkpath(QString::fromLatin1(sub));
  for (const char *name : {"firebird.msg", "plugins", "lib", "UDF", "plugins.conf"})
    QFile::link(engineFolder + "/" + name, root.filePath(QString::fromLatin1(name)));
  // The character-set module is not loaded through a symbolic link: copy it and its settings.
  root.mkpath(QStringLiteral("intl"));
  for (const QFileInfo &file : QDir(engineFolder + "/intl").entryInfoList(QDir::Files))
    QFile::copy(file.canonicalFilePath(), root.filePath("intl/" + file.fileName()));
  // Opening for writing is enough to create the file; the temporary QFile closes at once and
  // leaves it empty, so it defines no aliases.
  QFile(root.filePath(QStringLiteral("databases.conf"))).open(QIODevice::WriteOnly);
  QFile conf(root.filePath(QStringLiteral("firebird.conf")));
  if (!conf.open(QIODevice::WriteOnly)) {
    error_ = "cannot write " + conf.fileName();
    return false;
  }
  // The port fills %1 and the folder %2. The text reaches the disk at the latest when conf is
  // destroyed on return, before isql-fb or the server reads it.
  conf.write(QStringLiteral("RemoteServicePort = %1\n"
                            "RemoteBindAddress = 127.0.0.1\n"
                            "SecurityDatabase = %2/security3.fdb\n"
                            "UserManager = Srp\n"
                            "AuthServer = Srp\n"
                            "ServerMode = Super\n")
                 .arg(port)
                 .arg(dir_.path())
                 .toUtf8());
  return true;
}

// An empty database named as the security database; the Srp plugin creates its user table on the
// first CREATE USER, run through the embedded engine before the server starts.
bool FirebirdServerProcess::createSecurityDatabase() {
  const QString security = dir_.filePath(QStringLiteral("security3.fdb"));
  // Feeds the SQL through standard input; closing the write channel gives isql-fb its end of file.
  // Both the exit code and the printed text are checked, and a failure puts the output in error_.
  const auto isql = [&](const QStringList &args, const QString &sql) {
    QProcess p;
    p.setProcessEnvironment(serverEnvironment(dir_.path()));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), args);
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(startTimeoutMs);
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (p.exitCode() != 0 || out.contains(QStringLiteral("Statement failed"))) {
      error_ = "isql-fb: " + out;
      return false;
    }
    return true;
  };
  // The first run names no database because it creates it; the second connects to that file. A
  // failure in the first skips the second.
  return isql({"-q", "-user", "SYSDBA"}, "create database '" + security + "';\nquit;\n") &&
         isql({"-q", "-user", "SYSDBA", security},
              "create user SYSDBA password '" + password() + "';\ncommit;\nquit;\n");
}

bool FirebirdServerProcess::waitForListening(int port) {
  // At most 150 tries, 15000 / 100; the time spent in accepts() is not counted.
  for (int waited = 0; waited < startTimeoutMs; waited += 100) {
    if (process_.state() == QProcess::NotRunning)
      return false;
    if (accepts(port))
      return true;
    QThread::msleep(100);
  }
  return false;
}

bool FirebirdServerProcess::runSql(const QString &database, const QString &sql, QString *output,
                                   bool createDatabase) const {
  // Port 40123 and /tmp/x/db/a.fdb give "localhost/40123:/tmp/x/db/a.fdb". The host part makes
  // isql-fb go through the server instead of opening the file itself.
  const QString target = QStringLiteral("localhost/%1:%2").arg(port_).arg(database);
  QString text = sql;
  QStringList args = {"-q", "-ch", "UTF8", "-user", "SYSDBA", "-password", password()};
  // A database that does not exist yet cannot be an argument, so the script creates it first and
  // the caller's SQL then runs on that same connection.
  if (createDatabase)
    text = "create database '" + target + "' default character set LATIN1;\n" + sql;
  else
    args << target;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("isql-fb"), args);
  // The script must end its own last statement, since quit is appended as a separate one. The
  // bytes are UTF-8 to match the -ch argument.
  p.write(text.toUtf8() + "\nquit;\n");
  p.closeWriteChannel();
  p.waitForFinished(60000);
  const QString out = QString::fromLocal8Bit(p.readAll());
  if (output)
    *output = out;
  return p.exitCode() == 0 && !out.contains(QStringLiteral("Statement failed"));
}

} // namespace tarvio::testing
