#include "PipelineRoot.h"

namespace tarvio::app::testing {
namespace {

using Cenario = tarvio::testing::SefazSimScenario;

// The authority says the number is used: the next number is taken and authorised in the same
// cycle; the used one is skipped for good.
TEST_F(PipelineTest, ANumberAlreadyUsedTakesTheNextOneInTheSameCycle) {
  somente({102});
  sefaz(Cenario{.scenario = "539,100"});

  const PipelineRun r = ciclo();

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  esperarAutorizadas({{102, 1, 1}});
  const QStringList log = protocolos();
  ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
  EXPECT_EQ(log[0].mid(25, 9) + log[0].mid(44, 5), "000001001 539 ");
  EXPECT_EQ(log[1].mid(25, 9) + log[1].mid(44, 5), "000001002 100 ");
  EXPECT_EQ(numeroNF(1), 1002);
}

// A split sale whose first company is authorised and whose second is rejected: the first ends
// with its NF-e and boletos, the second with the authority's reason and its products in
// NFNaoEmitidas, its items back to "N", no key, no boleto and its number still free.
TEST_F(PipelineTest, ASplitSaleWithOneCompanyAuthorisedAndTheOtherRejected) {
  somente({105});
  sefaz(Cenario{.scenario = "100,225"});

  const PipelineRun r = ciclo();

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const auto chaves = crmRows("SELECT CodEmpresa FROM VendasChaveProtNFe WHERE NumeroVenda = 105");
  ASSERT_EQ(chaves.size(), 1);
  EXPECT_EQ(chaves[0][0].toInt(), 3);
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM CtrlBoleto WHERE NumeroVenda = 105 AND CodEmpresa = 3"),
            2);
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM CtrlBoleto WHERE CodEmpresa = 4"), 0);
  EXPECT_EQ(koltCount("SELECT COUNT(*) FROM Vendas"), 1);
  EXPECT_EQ(numeroNF(3), 3001);
  EXPECT_EQ(numeroNF(4), 4000);
  const auto motivo =
      crmRows("SELECT Motivo FROM NFNaoEmitidas WHERE NumeroVenda = 105 AND CodEmpresa = 4");
  ASSERT_EQ(motivo.size(), 1);
  EXPECT_TRUE(motivo[0][0].toString().startsWith(
      "Rejeição: Falha no Schema XML da NFe\rProdutos com problemas:\r"))
      << motivo[0][0].toString().toStdString();
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM NFNaoEmitidas WHERE CodEmpresa = 3"), 0);
  const auto itens = crmRows("SELECT CodProduto, EmitiuNFe FROM VendasItens WHERE "
                             "NumeroVenda = 105 ORDER BY NumeroLanc");
  QStringList marcas;
  for (const QVariantList &i : itens)
    marcas << i[0].toString().trimmed() + ":" + i[1].toString().trimmed();
  // P-500 is invoiced by company 3, F-40 by company 4.
  EXPECT_EQ(marcas, QStringList({"P-500:S", "F-40:N"}));
  EXPECT_EQ(pendentes(), QStringList{});
  EXPECT_EQ(statusOf("Status <> 0"), QStringList{});
}

} // namespace
} // namespace tarvio::app::testing
