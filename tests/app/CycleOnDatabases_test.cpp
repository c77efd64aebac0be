/*
 * Runs whole emission cycles with the real CycleDataModules on the fixture databases, and replaces
 * just the view and the processing. RecordingProcessing reads the rows the cycle selected from
 * QyVendas, notes their numbers in the trail, and then runs a hook in which a test writes what
 * real processing would leave behind. The tests then check the rows handed over, the statuses left
 * in Vendas, the notices and the summary line.
 */
#include "app/CycleDataModules.h"
#include "app/EmissionCycle.h"

#include "CycleDatabaseFixture.h"
#include "CycleFakes.h"
#include "app/ErrorLog.h"
#include "app/ProcessamentoPedidos.h"
#include "app/ProcessamentoVendas.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

// Records the numbers of the rows it was handed, then does what the test asks.
class RecordingProcessing final : public ProcessamentoVendas, public ProcessamentoPedidos {
public:
  // One object serves as both processings. It keeps a reference to the dataset the cycle selects
  // into, so it sees sales in one call and orders in the next.
  RecordingProcessing(tarvio::data::TDataSet &selection, Trail &trail)
      : selection_(selection), trail_(trail) {}
  std::function<void()> duringSales;
  std::function<void()> duringOrders;

  void ProcessarNotaFiscalBoleto() override {
    // Walking the rows leaves the dataset at its end, so the hook that follows starts there and
    // not on the first row.
    trail_.add("vendas " + numbersOf(selection_).join(','));
    if (duringSales)
      duringSales();
  }
  void ProcessaBoletoPedido() override {
    trail_.add("pedidos " + numbersOf(selection_).join(','));
    if (duringOrders)
      duringOrders();
  }
  void ResolverPendentes() override {}

private:
  tarvio::data::TDataSet &selection_;
  Trail &trail_;
};

class CycleOnDatabasesTest : public CycleDatabaseTest {
protected:
  Trail trail;
  FakeView view{trail};
  CycleDataModules database{crm, kolt, [] {}};
  RecordingProcessing processing{crm.QyVendas, trail};
  ErrorLog log{root.path() + "/erros.log"};

  // A new cycle on the same databases stands for a restarted program. It refers to members of this
  // fixture and must be gone before they are.
  std::unique_ptr<EmissionCycle> newCycle() {
    return std::make_unique<EmissionCycle>(database, view, processing, processing, notice, log);
  }

  QStringList handed() const {
    // Drops the label and wait-message events of the view; CycleDataModules itself writes nothing
    // to this trail.
    return trail.events.filter(QRegularExpression("^(vendas|pedidos) "));
  }
};

TEST_F(CycleOnDatabasesTest, SalesThenOrdersAreHandedOverInNumberOrder) {
  setServico("");
  addVenda(12, "PNFC", 0);
  // Starts as claimed. It is handed over all the same, because stale claims are released before
  // the selection.
  addVenda(11, "PNF", -1);
  addVenda(22, "PDB", 0);
  addVenda(21, "PDB", 0);
  // PD is neither a sale nor an order for the cycle, so 10 appears in neither list.
  addVenda(10, "PD", 0);

  ASSERT_TRUE(newCycle()->runTimer1());

  EXPECT_EQ(handed(), QStringList({"vendas 11,12", "pedidos 21,22"}));
  EXPECT_FALSE(crm.QyVendas.Active());
  EXPECT_TRUE(notice.shown.isEmpty());
}

TEST_F(CycleOnDatabasesTest, OnlyPendingOrdersRunOnlyTheOrderProcessing) {
  // A lower-case p does not pause the service, so the cycle runs.
  setServico("p");
  addVenda(30, "PDB", 0);

  ASSERT_TRUE(newCycle()->runTimer1());

  EXPECT_EQ(handed(), QStringList({"pedidos 30"}));
  const QStringList labels = trail.events.filter("Label3=");
  // The invoice label is set even though no sale is pending; after it come the order label and the
  // time of the next run.
  ASSERT_EQ(labels.size(), 3);
  EXPECT_EQ(labels[1], "Label3=Emitindo boletos dos pedidos...");
  EXPECT_TRUE(labels[2].startsWith("Label3=Próxima emissão às "));
}

TEST_F(CycleOnDatabasesTest, APausedServiceTouchesNoSale) {
  setServico("P");
  addVenda(40, "PNF", -1);
  addVenda(41, "PNF", 0);

  auto cycle = newCycle();
  ASSERT_TRUE(cycle->runTimer1());

  EXPECT_EQ(cycle->state(), CycleState::Paused);
  EXPECT_EQ(handed(), QStringList());
  // The claim of 40 is still -1: the pause check comes before the release of stale claims, so a
  // paused service leaves claims alone.
  EXPECT_EQ(statusOf("1 = 1"), QStringList({"40:-1", "41:0"}));
}

TEST_F(CycleOnDatabasesTest, ADatabaseErrorStopsTheCycleAndTheClaimWaitsForTheNextRun) {
  setServico("");
  addVenda(50, "PNF", 0);
  addVenda(60, "PDB", 0);
  // Claims the sale as processing would, then opens a table that does not exist, which raises a
  // real database error halfway through.
  processing.duringSales = [this] {
    exec("UPDATE Vendas SET Status = -1 WHERE NumeroVenda = 50");
    crm.Query3.SQL.Clear();
    crm.Query3.SQL.Add("SELECT * FROM TabelaQueNaoExiste");
    crm.Query3.Open();
  };

  auto cycle = newCycle();
  EXPECT_FALSE(cycle->runTimer1());

  EXPECT_EQ(cycle->state(), CycleState::Stopped);
  EXPECT_FALSE(cycle->Timer1.Enabled());
  EXPECT_FALSE(cycle->Timer2.Enabled());
  ASSERT_EQ(notice.shown.size(), 1);
  // Case is ignored because the database may report the table name in upper case.
  EXPECT_TRUE(notice.shown[0].contains("TABELAQUENAOEXISTE", Qt::CaseInsensitive))
      << notice.shown[0].toStdString();
  // Order 60 was pending too, but the error ends the cycle before the order selection.
  EXPECT_EQ(handed(), QStringList({"vendas 50"}));
  EXPECT_EQ(statusOf("NumeroVenda = 50"), QStringList({"50:-1"}));
  QFile file(log.path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count('\n'), 1);

  // The next program's first cycle releases the claim and hands the sale over again.
  trail.events.clear();
  // Without this the second cycle would meet the same error.
  processing.duringSales = nullptr;
  ASSERT_TRUE(newCycle()->runTimer1());
  EXPECT_EQ(handed(), QStringList({"vendas 50", "pedidos 60"}));
  // Still the one notice of the failed cycle; the second added none.
  EXPECT_EQ(notice.shown.size(), 1);
}

} // namespace

// The summary reads the outcome tables back for the selected rows only: sale 12 lies between the
// selected ones, and its boleto is not counted.
TEST_F(CycleOnDatabasesTest, TheSummaryIsCountedFromTheOutcomeTables) {
  setServico("");
  addVenda(11, "PNF", 0);
  addVenda(12, "PD", 0);
  addVenda(13, "PNF", 0);
  addVenda(15, "PNFC", 0);
  addVenda(21, "PDB", 0);
  // This error row is older than the cycle and nothing removes it, so sale 13 counts as failed.
  exec("INSERT INTO ErrosGerais (NumeroVenda, CodEmpresa, Motivo) VALUES (13, 1, 'antes')");
  processing.duringSales = [this] {
    exec("INSERT INTO VendasChaveProtNFe (NumeroVenda, CodEmpresa, ChaveAcesso) "
         "VALUES (11, 1, '35240511222333000181550010000001231123456785')");
    // Two instalments give two boletos for sale 11; with the one of order 21 the summary reaches
    // 3.
    for (const char *fat : {"11A", "11B"})
      exec(QStringLiteral("INSERT INTO CtrlBoleto (NumeroVenda, CodEmpresa, NumeroFat) "
                          "VALUES (11, 1, '%1')")
               .arg(fat));
    exec("INSERT INTO CtrlBoleto (NumeroVenda, CodEmpresa, NumeroFat) VALUES (12, 1, '12A')");
    // The row for sale 15 makes it the second failure beside 13, while 11, with its new key, is
    // the one invoiced.
    exec("INSERT INTO NFNaoEmitidas (NumeroVenda, CodEmpresa, Motivo) VALUES (15, 1, 'x')");
  };
  processing.duringOrders = [this] {
    exec("INSERT INTO CtrlBoleto (NumeroVenda, CodEmpresa, NumeroFat) VALUES (21, 1, '21A')");
  };

  ASSERT_TRUE(newCycle()->runTimer1());

  EXPECT_EQ(handed(), QStringList({"vendas 11,13,15", "pedidos 21"}));
  EXPECT_EQ(view.summaries, QStringList({"Resumo do ciclo: vendas 3 (faturadas 1, com falha 2), "
                                         "pedidos 1, boletos 3"}));
}
