#include "app/StopToken.h"

#include "CycleDatabaseFixture.h"
#include "CycleFakes.h"
#include "QtApp.h"
#include "app/CycleDataModules.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "app/ProcessamentoNotaFiscal.h"
#include "app/TerminationSignals.h"
#include "common/Comum.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <signal.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

// A sale loop as the processing runs it: the token is read between sales, never inside one. The
// signal arrives while the second sale is in hand.
class SalesWalk final : public ProcessamentoVendas {
public:
  SalesWalk(Trail &trail, const StopToken &stop) : trail_(trail), stop_(stop) {}
  void ProcessarNotaFiscalBoleto() override {
    for (int sale = 1; sale <= 5 && !stop_.requested(); ++sale) {
      trail_.add(QStringLiteral("begin %1").arg(sale));
      if (sale == 2)
        ::raise(SIGTERM);
      trail_.add(QStringLiteral("recorded %1").arg(sale));
    }
  }
  void ResolverPendentes() override {}

private:
  Trail &trail_;
  const StopToken &stop_;
};

class StopTokenTest : public CycleDatabaseTest {};

TEST_F(StopTokenTest, SigtermInTheMiddleOfACycleFinishesTheSaleInHandAndStopsThere) {
  qtApp();
  Trail trail;
  FakeCycleDatabase database{trail};
  database.sales = true;
  database.orders = true;
  FakeView view{trail};
  StopToken stop;
  SalesWalk vendas{trail, stop};
  FakePedidos pedidos{trail};
  ErrorLog log{root.path() + "/erros.log"};
  EmissionCycle cycle{database, view, vendas, pedidos, notice, log, stop};
  int quits = 0;
  const TerminationSignals termination(stop, [&] { ++quits; });

  EXPECT_TRUE(cycle.runTimer1());

  EXPECT_TRUE(stop.requested());
  EXPECT_EQ(trail.events.filter(QRegularExpression("^(begin|recorded) ")),
            QStringList({"begin 1", "recorded 1", "begin 2", "recorded 2"}));
  EXPECT_FALSE(trail.events.contains("selectPendingOrders"));
  EXPECT_FALSE(trail.events.contains("ProcessaBoletoPedido"));
  // The selections are closed as after every cycle, and no further cycle is due.
  EXPECT_TRUE(trail.events.contains("closeCrmDatasets"));
  EXPECT_FALSE(cycle.Timer1.Enabled());
  EXPECT_EQ(cycle.state(), CycleState::Stopped);
  // The event loop learns of the signal once the cycle gave control back.
  EXPECT_EQ(quits, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(quits, 1);

  trail.events.clear();
  cycle.Timer1Timer();
  EXPECT_EQ(trail.events, QStringList{});
}

// The sale processing reads the same token before each sale, never within one: what comes after
// the sale in hand stays untouched (still waiting, not claimed).
TEST_F(StopTokenTest, TheSaleProcessingStopsBetweenSales) {
  setServico("");
  for (int n = 1; n <= 4; ++n)
    addVenda(n, "PNF", 0);
  CycleDataModules modules(crm, kolt, [] {});
  ASSERT_TRUE(modules.selectPendingSales());
  StopToken stop;
  int salesBegun = 0;
  struct NoBuilder final : tarvio::nfe::EmissorNFe {
    tarvio::nfe::ResultadoEmissao
    GerarXMLNFe(const std::optional<tarvio::nfe::ParteDaVenda> &) override {
      return tarvio::nfe::ResultadoEmissao::Emitida;
    }
    bool empresaLiberada(int) override { return true; }
    void resolverPendentes() override {}
  } emissor;
  tarvio::comum::Comum comum;
  ProcessamentoNotaFiscal vendas(
      crm, kolt, comum, emissor,
      [&] {
        if (++salesBegun == 2)
          stop.request();
      },
      stop);

  vendas.ProcessarNotaFiscalBoleto();

  const auto rows = crm.ZConnection1.execute(
      "SELECT NumeroVenda, Situacao, Status FROM Vendas ORDER BY NumeroVenda");
  QStringList states;
  for (const QVariantList &row : rows.rows)
    states << row[0].toString() + ":" + row[1].toString() + "/" + row[2].toString();
  EXPECT_EQ(states, QStringList({"1:PD/0", "2:PD/0", "3:PNF/0", "4:PNF/0"}));
}

} // namespace
