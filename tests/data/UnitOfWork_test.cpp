/*
 * Checks that one unit of work spans two database connections, so that writes on both become
 * visible together or not at all. The fixture writes through crm and kolt and counts rows through
 * two separate connections, which see only what has been committed. A unit left without Commit, by
 * an exception or by the end of its scope, must undo its writes and return both connections to
 * immediate commits. The last two tests cover a connection outside the unit and a second unit that
 * reuses a busy connection.
 */
#include "data/UnitOfWork.h"

#include "DataTestFixtures.h"
#include "data/DatabaseError.h"
#include "data/TConnection.h"
#include "data/TQuery.h"

#include <stdexcept>

using namespace tarvio;
using namespace tarvio::data;
using tarvio::testing::DatabaseTest;

namespace {

// What another program sees: a connection of its own on each database.
class UnitOfWorkTest : public DatabaseTest {
protected:
  UnitOfWorkTest() {
    // Members are initialised before the constructor body runs, so both connections already exist
    // here although they are declared at the end of the class.
    tarvio::testing::useCrm(otherCrm);
    tarvio::testing::useKolt(otherKolt);
  }

  int boletosSeen() { return scalar(otherCrm, "SELECT COUNT(*) FROM VendasArqTXTBoleto").toInt(); }
  int faturasSeen() { return scalar(otherKolt, "SELECT COUNT(*) FROM CtrlFaturamento").toInt(); }

  // One row in each database: a CRM blob through a query and a KOLT row through execute.
  void writeBoth(int sale) {
    TQuery blob(crm, QStringLiteral("QyVendasArqTXTBoleto"));
    blob.SQL.Add("INSERT INTO VendasArqTXTBoleto (CodEmpresa, NumeroVenda, NumeroFat, Arquivo, "
                 "Baixado) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)");
    blob.ParamByName("Par0").setAsInteger(1);
    blob.ParamByName("Par1").setAsInteger(sale);
    blob.ParamByName("Par2").setAsString("987A");
    // The length counts seven letters plus CR and LF, so the later comparison also proves that the
    // line ending survives storage as a blob.
    blob.ParamByName("Par3").setAsBytes(QByteArray("remessa\r\n", 9));
    blob.ParamByName("Par4").setAsString("N");
    blob.ExecSQL();
    kolt.execute("INSERT INTO CtrlFaturamento (NumeroVenda, CodEmpresa, NumeroFat) VALUES (?, 1, "
                 "'987A')",
                 {sale});
  }

  TConnection otherCrm{QStringLiteral("other crm")};
  TConnection otherKolt{QStringLiteral("other kolt")};
};

TEST_F(UnitOfWorkTest, CommitMakesTheChangesOfBothDatabasesVisibleTogether) {
  {
    UnitOfWork unit(crm, kolt);
    EXPECT_TRUE(crm.InUnitOfWork());
    EXPECT_TRUE(kolt.InUnitOfWork());
    writeBoth(500);
    // Counting through crm or kolt would prove nothing, since a connection sees its own
    // uncommitted rows.
    EXPECT_EQ(boletosSeen(), 0);
    EXPECT_EQ(faturasSeen(), 0);
    unit.Commit();
    EXPECT_FALSE(crm.InUnitOfWork());
    EXPECT_FALSE(kolt.InUnitOfWork());
    // Commit ends the unit before its scope closes, so a second call has nothing to commit and
    // must throw.
    EXPECT_THROW(unit.Commit(), EDatabaseError);
  }
  EXPECT_EQ(boletosSeen(), 1);
  EXPECT_EQ(faturasSeen(), 1);
  EXPECT_EQ(scalar(otherCrm, "SELECT Arquivo FROM VendasArqTXTBoleto").toByteArray(),
            QByteArray("remessa\r\n", 9));
}

TEST_F(UnitOfWorkTest, AnExceptionUndoesEveryChangeAndTheConnectionsCommitAtOnceAgain) {
  try {
    UnitOfWork unit(crm, kolt);
    writeBoth(500);
    // Unwinding destroys the unit without a Commit, which is what triggers the undo.
    throw std::runtime_error("falha no meio");
  } catch (const std::runtime_error &) {
  }
  EXPECT_FALSE(crm.InUnitOfWork());
  EXPECT_FALSE(kolt.InUnitOfWork());
  EXPECT_EQ(boletosSeen(), 0);
  EXPECT_EQ(faturasSeen(), 0);

  // No unit is open now, so a count of 1 shows both that sale 501 was committed at once and that
  // sale 500 is gone.
  writeBoth(501);
  EXPECT_EQ(boletosSeen(), 1);
  EXPECT_EQ(faturasSeen(), 1);
}

// A connection that is not part of the unit keeps committing each statement, also while the
// unit is open and after it is undone.
TEST_F(UnitOfWorkTest, AStatementOutsideTheUnitCommitsAtOnce) {
  TConnection log(QStringLiteral("log"));
  tarvio::testing::useCrm(log);
  {
    UnitOfWork unit(crm, kolt);
    writeBoth(500);
    log.execute("INSERT INTO CtrlBoleto (NumeroVenda, NumeroFat) VALUES (500, '987A')");
    EXPECT_EQ(scalar(otherCrm, "SELECT COUNT(*) FROM CtrlBoleto").toInt(), 1);
  }
  EXPECT_EQ(scalar(otherCrm, "SELECT COUNT(*) FROM CtrlBoleto").toInt(), 1);
  EXPECT_EQ(boletosSeen(), 0);
}

TEST_F(UnitOfWorkTest, UnitsDoNotNest) {
  UnitOfWork unit(crm, kolt);
  TConnection third(QStringLiteral("third"));
  tarvio::testing::useKolt(third);
  // Each attempt pairs one busy connection with the free one, in either position; the free one
  // must not be left inside a unit.
  EXPECT_THROW(UnitOfWork(crm, third), EDatabaseError);
  EXPECT_THROW(UnitOfWork(third, kolt), EDatabaseError);
  EXPECT_FALSE(third.InUnitOfWork());
  // The refused unit leaves the open one whole.
  EXPECT_TRUE(crm.InUnitOfWork());
  writeBoth(500);
  unit.Commit();
  EXPECT_EQ(boletosSeen(), 1);
  EXPECT_EQ(faturasSeen(), 1);
}

} // namespace
