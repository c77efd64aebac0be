/*
 * Runs one emission cycle over a fixture database with the real sale processing, replacing only
 * the NF-e builder, the orders and the view with test doubles. The fixture seeds companies and
 * their last NF-e numbers, and the test adds two pending sales. The processing and the builder
 * double share one Comum: the current company and number reach the double through it, and its
 * error text goes back the same way. The outcome is then read from the database tables and the
 * double's call list.
 */
#include "app/ProcessamentoNotaFiscal.h"

#include "CycleDatabaseFixture.h"
#include "CycleFakes.h"
#include "app/CycleDataModules.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "common/Comum.h"

#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

// The builder as a test double: notes each company it was called for and fails for company 4.
class EmissorQueRecusaQuatro final : public tarvio::nfe::EmissorNFe {
public:
  explicit EmissorQueRecusaQuatro(tarvio::comum::Comum &comum) : comum_(comum) {}
  QStringList chamadas;

  tarvio::nfe::ResultadoEmissao
  GerarXMLNFe(const std::optional<tarvio::nfe::ParteDaVenda> &) override {
    chamadas << QStringLiteral("%1/%2").arg(comum_.CodEmpresaAtual).arg(comum_.NumeroNFAtual);
    // Failure travels only through this message: the return value below is Emitida for company 4
    // too, so the caller has to look at the text.
    if (comum_.CodEmpresaAtual == 4)
      comum_.MensagemErroNFe = QStringLiteral("Rejeição 225");
    return tarvio::nfe::ResultadoEmissao::Emitida;
  }
  bool empresaLiberada(int) override { return true; }
  void resolverPendentes() override {}

private:
  tarvio::comum::Comum &comum_;
};

class ProcessamentoNoCiclo : public CycleDatabaseTest {
protected:
  ProcessamentoNoCiclo() {
    for (int cod : {3, 4, 7}) {
      kolt.ZConnection1.execute("INSERT INTO CadEmpresas (CodEmpresa) VALUES (?)", {cod});
      // Seeds the last number used as ten times the company code, so the first number each company
      // takes is predictable: company 7 holds 70 and gets 71.
      kolt.ZConnection1.execute("INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (?, ?)",
                                {cod, cod * 10});
    }
  }

  void item(int venda, const QString &produto) {
    crm.ZConnection1.execute("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, "
                             "CodProduto) VALUES (?, 1, 'PECAS', ?)",
                             {venda, produto});
  }

  Trail trail;
  FakeView view{trail};
  CycleDataModules database{crm, kolt, [] {}};
  // Declared before emissor and vendas, which are both built on this same object.
  tarvio::comum::Comum comum;
  EmissorQueRecusaQuatro emissor{comum};
  ProcessamentoNotaFiscal vendas{crm, kolt, comum, emissor, [] {}, StopToken::never()};
  FakePedidos pedidos{trail};
  ErrorLog log{root.path() + "/erros.log"};
};

// The real cycle with the real sale processing: a claim left by an interrupted run is released
// and its sale processed; a split sale records company 4's failure only.
TEST_F(ProcessamentoNoCiclo, TheCycleReleasesOldClaimsAndClosesEverySale) {
  setServico("");
  addVenda(50, "PNF", -1);
  exec("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (50, 7)");
  item(50, "P7");
  addVenda(51, "PNFC", 0);
  // Inserted directly because item() always writes NumeroLanc 1, which P3 takes in this sale.
  exec("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto) "
       "VALUES (51, 2, 'PECAS', 'P4')");
  item(51, "P3");
  // These two rows split sale 51: P3 is invoiced by company 3 and P4 by company 4.
  exec("INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (3, 'PECAS', 'P3')");
  exec("INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (4, 'PECAS', 'P4')");

  EmissionCycle cycle(database, view, vendas, pedidos, notice, log);
  ASSERT_TRUE(cycle.runTimer1()) << notice.shown.join('\n').toStdString();

  EXPECT_EQ(emissor.chamadas, QStringList({"7/71", "3/31", "4/41"}));
  // Sale 51 closes and gives up its claim even though one of its two companies failed.
  EXPECT_EQ(statusOf("Situacao = 'PD'"), QStringList({"50:0", "51:0"}));
  const auto errors = crm.ZConnection1.execute("SELECT NumeroVenda, CodEmpresa FROM ErrosGerais");
  ASSERT_EQ(errors.rows.size(), 1u);
  EXPECT_EQ(errors.rows[0][0].toInt(), 51);
  EXPECT_EQ(errors.rows[0][1].toInt(), 4);
  EXPECT_EQ(crm.ZConnection1.execute("SELECT NumeroVenda FROM VendasLogMov").rows.size(), 2u);
  EXPECT_FALSE(kolt.FDMemTable3.Active());
  EXPECT_TRUE(notice.shown.isEmpty());
}

} // namespace
