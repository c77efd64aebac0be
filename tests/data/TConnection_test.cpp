/*
 * Checks TConnection against the fixture databases: where it attaches, what its statements change,
 * how text and exact numbers survive a round trip, and how failures surface. Statements run
 * through execute directly or through TQuery, and results are read back after a reopen, with plain
 * SQL or over a second connection. Failures must arrive as EDatabaseError with a usable message,
 * and they must leave no open connection or statement behind.
 */
#include "data/TConnection.h"

#include "DataTestFixtures.h"
#include "base/Currency.h"
#include "data/DatabaseError.h"
#include "data/TQuery.h"

#include <QFile>

using namespace tarvio;
using namespace tarvio::data;
using tarvio::testing::DatabaseTest;

TEST(TConnectionTarget, EmbeddedPathIsMappedAServerPathIsNot) {
  tarvio::testing::TempRoot root;
  TConnection c(QStringLiteral("c"));
  c.Database = QStringLiteral("D:\\Dados\\DADOS_Kolt80.FDB");
  EXPECT_EQ(c.attachTarget(), root.path() + "/D/Dados/DADOS_Kolt80.FDB");
  // The database text stays the same; setting a host alone turns the target from a mapped local
  // path into host/port:path.
  c.HostName = QStringLiteral("Localhost");
  c.Port = 3051;
  EXPECT_EQ(c.attachTarget(), "Localhost/3051:D:\\Dados\\DADOS_Kolt80.FDB");
}

using Connection = DatabaseTest;

TEST_F(Connection, ClaimChangesOneRowVisibleAtOnceToAnotherConnection) {
  for (int n : {1, 2, 3})
    crm.execute("INSERT INTO Vendas (NumeroVenda, Situacao, Status) VALUES (?, 'PNF', 0)", {n});
  TConnection other(QStringLiteral("other"));
  tarvio::testing::useCrm(other);
  // The second connection reads the row before the claim, so the later read also proves that it is
  // not held to an old snapshot.
  ASSERT_EQ(scalar(other, "SELECT Status FROM Vendas WHERE NumeroVenda = 2").toInt(), 0);

  // The claim names the old status as well as the row, so it takes sale 2 only while its Status is
  // still 0. Test and change are one statement, which leaves no gap between reading and writing.
  TQuery claim(crm, QStringLiteral("Query1"));
  claim.SQL.Add("UPDATE Vendas");
  claim.SQL.Add("SET Status  = :Par0");
  claim.SQL.Add("WHERE");
  claim.SQL.Add("Status      = :Par1 and");
  claim.SQL.Add("NumeroVenda = :Par2");
  claim.ParamByName("Par0").setAsInteger(-1);
  claim.ParamByName("Par1").setAsInteger(0);
  claim.ParamByName("Par2").setAsInteger(2);
  // No commit is called here, yet the other connection sees the change straight away: the
  // statement is committed as part of running it.
  claim.ExecSQL();
  EXPECT_EQ(claim.RowsAffected(), 1);
  const ResultSet seen = other.execute("SELECT NumeroVenda, Status FROM Vendas ORDER BY 1");
  ASSERT_EQ(seen.rows.size(), 3u);
  EXPECT_EQ(seen.rows[0][1].toInt(), 0);
  EXPECT_EQ(seen.rows[1][1].toInt(), -1);
  EXPECT_EQ(seen.rows[2][1].toInt(), 0);

  // The old value is no longer in place: a second claim changes nothing.
  claim.ExecSQL();
  EXPECT_EQ(claim.RowsAffected(), 0);
}

TEST_F(Connection, ConditionalUpdateLeavesARowAnotherProgramChanged) {
  crm.execute("INSERT INTO Vendas (NumeroVenda, Situacao, Status) VALUES (7, 'PNF', -1)");
  TConnection crmApplication(QStringLiteral("crm application"));
  tarvio::testing::useCrm(crmApplication);
  crmApplication.execute("UPDATE Vendas SET Situacao = 'CANC' WHERE NumeroVenda = 7");

  // The update expects PNF, but the row already says CANC, so the condition fails. RowsAffected of
  // 0 is how the caller learns that the row was changed in the meantime.
  TQuery done(crm, QStringLiteral("Query1"));
  done.SQL.Add("UPDATE Vendas");
  done.SQL.Add("SET Situacao = :Par0");
  done.SQL.Add("WHERE");
  done.SQL.Add("Situacao     = :Par1 and");
  done.SQL.Add("NumeroVenda  = :Par2");
  done.ParamByName("Par0").setAsString("PD");
  done.ParamByName("Par1").setAsString("PNF");
  done.ParamByName("Par2").setAsInteger(7);
  done.ExecSQL();
  EXPECT_EQ(done.RowsAffected(), 0);
  EXPECT_EQ(scalar(crmApplication, "SELECT Situacao FROM Vendas WHERE NumeroVenda = 7"), "CANC");
}

TEST_F(Connection, LatinTextRoundTripsAndIsStoredAsLatin1) {
  struct Case {
    QString written;
    QString read;
  };
  // The CRM database is Latin-1: a character it cannot hold is stored as "?".
  const Case cases[] = {{"Conceição", "Conceição"}, {"JOSÉ", "JOSÉ"}, {"ação – já", "ação ? já"}};
  int code = 0;
  for (const Case &c : cases) {
    ++code;
    TQuery q(crm, QStringLiteral("QyCadClientes"));
    q.SQL.Add("SELECT * FROM CadClientes WHERE CodCliente = :Par0");
    q.ParamByName("Par0").setAsInteger(code);
    q.Open();
    q.Append();
    q.FieldByName("CodCliente").setAsInteger(code);
    q.FieldByName("Nome").setAsString(c.written);
    q.Post();
    // Closing and opening again reads the value from the database and not from the row buffer.
    q.Close();
    q.Open();
    // The field is written as "Nome" and read as "nome": field names are found without regard to
    // case.
    EXPECT_EQ(q.FieldByName("nome").AsString(), c.read);
    // One byte per character proves the stored set: "Conceição" takes 9 bytes in Latin-1, while
    // UTF-8 would need 11.
    EXPECT_EQ(scalar(crm, "SELECT OCTET_LENGTH(Nome) FROM CadClientes WHERE CodCliente = ?", {code})
                  .toInt(),
              c.read.size());
    // The text is also found by a parameter compared in the database.
    EXPECT_EQ(scalar(crm, "SELECT CodCliente FROM CadClientes WHERE Nome = ?", {c.read}).toInt(),
              code);
  }
}

TEST_F(Connection, TextBlobsConvertLikeColumnsAndTheKoltSetIsTheDatabaseDefault) {
  // The text is stored in a blob and includes a line break, so this checks that blobs get the same
  // conversion as columns and keep CRLF.
  const QString motivo = "Rejeição: CNPJ do emitente inválido\r\nSão Paulo";
  crm.execute("INSERT INTO ErrosGerais (NumeroVenda, CodEmpresa, Motivo) VALUES (1, 3, ?)",
              {motivo});
  EXPECT_EQ(scalar(crm, "SELECT Motivo FROM ErrosGerais"), motivo);

  // KOLT names no character set: its WIN1252 default is used, so "–" and "€" survive too.
  const QString nome = "9-NÃO CONTRIBUINTE – 10 €";
  kolt.execute("INSERT INTO CadClientes (Nome, IndInscEstadual) VALUES (?, ?)", {nome, nome});
  EXPECT_EQ(scalar(kolt, "SELECT IndInscEstadual FROM CadClientes"), nome);
  // The dash and the euro sign take one byte each in WIN1252, so the byte length equals the number
  // of characters.
  EXPECT_EQ(scalar(kolt, "SELECT OCTET_LENGTH(Nome) FROM CadClientes").toInt(), nome.size());
}

TEST_F(Connection, ExactNumbersKeepEveryDigit) {
  struct Case {
    const char *text;
    const char *column;
  };
  // Values such as 0.29 have no exact binary form, and 9999999999999.99 uses fifteen digits, so a
  // detour through floating point could alter them. The negative value covers a fraction whose
  // whole part is zero.
  const Case cases[] = {{"1234.56", "TotalDesc"},
                        {"0.29", "TotalDesc"},
                        {"-0.29", "TotalIPI"},
                        {"0.01", "ValorFrete"},
                        {"9999999999999.99", "ValorODA"},
                        {"1000000000000", "ValorODA"}};
  int n = 0;
  for (const Case &c : cases) {
    ++n;
    TQuery q(crm, QStringLiteral("QyVendas"));
    q.SQL.Add("SELECT * FROM Vendas WHERE NumeroVenda = :Par0");
    q.ParamByName("Par0").setAsInteger(n);
    q.Open();
    q.Append();
    q.FieldByName("NumeroVenda").setAsInteger(n);
    q.FieldByName(c.column).setAsCurrency(base::Currency::fromText(c.text));
    q.Post();
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName(c.column).AsCurrency(), base::Currency::fromText(c.text)) << c.text;
  }
  TQuery q(crm, QStringLiteral("QyVendas"));
  q.SQL.Add("SELECT TotalDesc FROM Vendas WHERE NumeroVenda = 1");
  q.Open();
  // AsString gives the display form with a decimal comma, while Value keeps the exact text with a
  // point.
  EXPECT_EQ(q.FieldByName("TotalDesc").AsString(), "1234,56");
  EXPECT_EQ(q.FieldByName("TotalDesc").Value(), QVariant(QStringLiteral("1234.56")));
  // A NUMERIC(15,4) with all fifteen digits.
  crm.execute("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Quantidade) VALUES (1, 1, ?)",
              {QStringLiteral("12345678901.2345")});
  EXPECT_EQ(scalar(crm, "SELECT Quantidade FROM VendasItens"), "12345678901.2345");
}

TEST_F(Connection, MissingColumnIsTheFieldNotFoundError) {
  TQuery q(crm, QStringLiteral("QyVendas"));
  q.SQL.Add("SELECT * FROM Vendas");
  q.Open();
  // A different case still finds the column, so the error below is about the extra "X" alone.
  EXPECT_NO_THROW(q.FieldByName("numerovenda"));
  try {
    q.FieldByName("NumeroVendaX");
    FAIL() << "no error";
  } catch (const EDatabaseError &e) {
    EXPECT_EQ(e.message(), "QyVendas: Field 'NumeroVendaX' not found");
  }
}

// A statement that fails while it is prepared or described is released on the spot: the
// attachment keeps only the statement that counts them.
TEST_F(Connection, AStatementThatFailsBeforeRunningIsReleased) {
  // An array column gives a statement that prepares correctly but is refused when its result is
  // described. This reaches the second of the two failure points.
  crm.execute("CREATE TABLE Matriz (Valores INTEGER[2])");
  // Three rounds cause six failures, so statements left open would raise the count below from 1 to
  // as much as 7.
  for (int i = 0; i < 3; ++i) {
    EXPECT_THROW(crm.execute("SELECT Valores FROM Matriz"), EDatabaseError); // described
    EXPECT_THROW(crm.execute("SELEC 1 FROM RDB$DATABASE"), EDatabaseError);  // prepared
  }
  EXPECT_EQ(scalar(crm, "SELECT COUNT(*) FROM MON$STATEMENTS "
                        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                .toInt(),
            1);
}

TEST_F(Connection, MissingOrCorruptFileIsAnErrorWithTheClientsMessage) {
  TConnection missing(QStringLiteral("missing"));
  missing.Database = QStringLiteral("C:\\nada\\DADOS.FDB");
  EXPECT_THROW(missing.Connect(), EDatabaseError);
  EXPECT_FALSE(missing.Connected());

  // This is the mapped form of "C:\corrupt.fdb", the path given to the connection below.
  const QString corruptPath = root.path() + "/C/corrupt.fdb";
  QFile corrupt(corruptPath);
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write(QByteArray(20000, 'x'));
  corrupt.close();
  TConnection broken(QStringLiteral("broken"));
  broken.Database = QStringLiteral("C:\\corrupt.fdb");
  try {
    broken.Connect();
    FAIL() << "opened a corrupt file";
  } catch (const EDatabaseError &e) {
    // The wording belongs to the client library, so the test asks only that some message arrives.
    EXPECT_FALSE(e.message().isEmpty());
  }
}

// The parameter block holds each value with a one-byte length: a longer password would spill into
// the items after it. It is refused before anything is opened, without showing it.
TEST_F(Connection, APasswordLongerThanTheParameterBlockHoldsIsRefused) {
  TConnection c(QStringLiteral("c"));
  tarvio::testing::useCrm(c);
  // The limit counts bytes and not characters: 255 times "k" plus "ç", which takes two bytes in
  // UTF-8, makes 257 bytes from 256 characters.
  const QString secret = QString(255, 'k') + QStringLiteral("ç");
  c.PasswordSource = [&] { return secret; };
  try {
    c.Connect();
    FAIL() << "a 257-byte password was sent";
  } catch (const EDatabaseError &e) {
    EXPECT_EQ(e.message(), "A senha do banco de dados tem 257 bytes; o máximo é 255");
  }
  EXPECT_FALSE(c.Connected());
  // Exactly 255 bytes is the largest length accepted. The same object can connect after the
  // refusal, so the failed attempt left nothing that blocks it.
  c.PasswordSource = [] { return QString(255, 'k'); };
  EXPECT_NO_THROW(c.Connect()); // the embedded engine ignores the password
}

TEST_F(Connection, ColumnNamesInTableOrderAndPrimaryKeys) {
  // The table name is accepted in mixed case, while the column names come back in upper case and
  // in table order. Code that searches the list must use upper case.
  const QStringList names = kolt.GetColumnNames("CadEmpresas");
  ASSERT_EQ(names.size(), 90);
  EXPECT_EQ(names.first(), "CODEMPRESA");
  EXPECT_EQ(names.indexOf("TMFDEMAISCAMPOSDANFE"), 83);
  EXPECT_EQ(names.last(), "TIMEOUT");
  EXPECT_EQ(kolt.primaryKey("CADEMPRESAS"), QStringList{"CODEMPRESA"});
  // A table without a primary key gives an empty list and not an error.
  EXPECT_TRUE(crm.primaryKey("ERROSGERAIS").isEmpty());
}
