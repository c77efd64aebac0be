/*
 * Connects TConnection over TCP to a Firebird server process, once with the server's password and
 * once with a wrong one. The first connection also writes and reads accented text, and the second
 * must fail in Connect.
 */
#include "data/TConnection.h"

#include "FirebirdServerProcess.h"
#include "data/DatabaseError.h"

#include <gtest/gtest.h>

using namespace tarvio;
using namespace tarvio::data;
using tarvio::testing::FirebirdServerProcess;

namespace {

void useServer(TConnection &c, const FirebirdServerProcess &server, const QString &database,
               const QString &password) {
  c.HostName = QStringLiteral("127.0.0.1");
  c.Port = server.port();
  c.Database = database;
  c.User = QStringLiteral("SYSDBA");
  c.ClientCodepage = QStringLiteral("LATIN1");
  // The password is captured by value, so the source stays valid after this function returns and
  // its argument is gone.
  c.PasswordSource = [password] { return password; };
}

} // namespace

// A database on a Firebird server reached over TCP: the path goes to the server unchanged, the
// password is the server's, and a wrong one is refused by the server.
TEST(ServerConnection, OpensADatabaseOnAServerOverTcpAndRefusesAWrongPassword) {
  // Declared before the connections, the server is destroyed after them and is still running when
  // they close.
  FirebirdServerProcess server;
  if (!server.started())
    GTEST_SKIP() << "Firebird server unavailable here: " << server.error().toStdString();
  const QString database = server.folder() + "/crm.fdb";
  QString out;
  ASSERT_TRUE(
      server.runSql(database, "create table T (N integer, S varchar(20)); commit;", &out, true))
      << out.toStdString();

  TConnection good(QStringLiteral("good"));
  useServer(good, server, database, server.password());
  good.Connect();
  good.execute("INSERT INTO T (N, S) VALUES (?, ?)", {1, QStringLiteral("Conceição")});
  const ResultSet rows = good.execute("SELECT N, S FROM T");
  ASSERT_EQ(rows.rows.size(), 1u);
  // The accented letters pass through LATIN1 in both directions, once as a parameter and once as a
  // result.
  EXPECT_EQ(rows.rows[0][1].toString(), QStringLiteral("Conceição"));

  TConnection wrong(QStringLiteral("wrong"));
  useServer(wrong, server, database, QStringLiteral("errada"));
  try {
    wrong.Connect();
    FAIL() << "a wrong password was accepted";
  } catch (const base::Exception &e) {
    // The refusal is the server's own text, so either language is accepted and the case is
    // ignored.
    EXPECT_TRUE(e.message().contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
                e.message().contains(QStringLiteral("senha"), Qt::CaseInsensitive))
        << e.what();
  }
}
