// The header and the parties of the NF-e of a sale, case by case.
#include "VendaTeste.h"
#include "base/DateTime.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe::teste {
namespace {

using namespace nfe_engine;

// Reads the code from the item table after the run, not from the note, so a change the run writes
// back to the table shows up here. First() goes back to the top row, so only the first item is
// read; the cases that use it have one item.
QString situacaoNaTabela(VendaTeste &t) {
  t.kolt.FDMemVendasItens.First();
  return t.kolt.FDMemVendasItens.FieldByName("SitTributaria").AsString();
}

// Gives customer 7 a delivery row. Only the street and the state vary; the city and its code stay
// those of Salvador. The document keeps its punctuation and the CEP is text, so the checks can
// show both being converted.
void entrega(VendaTeste &t, const char *endereco, const char *uf) {
  VendaTeste::inserir(t.crm.ZConnection1, "CadClientesEnt",
                      {{"CodCliente", 7},
                       {"CPF_CNPJ", "12.345.678/0001-95"},
                       {"Endereco", endereco},
                       {"Numero", "5"},
                       {"Bairro", "OUTRO"},
                       {"Cidade", "SALVADOR"},
                       {"CodMunicipio", "2927408"},
                       {"UF", uf},
                       {"CEP", "40000000"}});
}

// The item is the same for each profile text, so the environment of the note can depend on that
// text alone.
void ambiente(VendaTeste &t, const char *perfil33) {
  t.perfil["AmbienteNFe"] = perfil33;
  t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
}

// Each entry holds a name, a step that prepares the sale and a check of the note built from it.
// What a step leaves unset keeps the value VendaTeste gives it.
const CasoVenda kCasos[] = {
    {"SimplifiedRegimeCodeTakesOriginZero",
     [](VendaTeste &t) {
       // Regime 1 is what sets this case apart from the next one, which starts from the same code
       // 102.
       t.comum.RegimeTributarioAtual = 1;
       t.item({{"SitTributaria", "102"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &t) {
       // The run writes the origin digit into the table itself, turning 102 into 0102, while the
       // note's CSOSN is still 102.
       EXPECT_EQ(situacaoNaTabela(t), "0102");
       EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, TnfCSOSNIcms::csosn102);
     }},
    {"NormalRegimeCodeStaysAsItIs",
     [](VendaTeste &t) {
       t.item({{"SitTributaria", "102"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &, VendaTeste &t) { EXPECT_EQ(situacaoNaTabela(t), "102"); }},
    {"TieOfTheLargestItemsTakesTheNatureOfTheFirst",
     [](VendaTeste &t) {
       // The item of 50 comes before the two of 100, so "first" here means first among the
       // largest. Between the equal ones CFOP 5.202 wins over 5.102; comparing with "greater or
       // equal" would take the later one and change natOp.
       t.item({{"ValorUnitItem", "50"}, {"ValorTotalItem", "50"}});
       t.item({{"CFOP", "5.202"}, {"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
       t.item({{"CFOP", "5.102"}, {"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
     },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Ide.natOp, "DEVOLUCAO DE COMPRA"); }},
    {"CustomerInTheIssuersStateIsInternalWhateverTheDelivery",
     [](VendaTeste &t) {
       entrega(t, "RUA DA ENTREGA", "BA");
       t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The delivery in BA fills the Entrega group but does not make the operation interstate.
       EXPECT_EQ(n.Ide.idDest, TnfDestinoOperacao::doInterna);
       EXPECT_EQ(n.Entrega.UF, "BA");
       // 12.345.678/0001-95 comes out as digits only, and the CEP as a number.
       EXPECT_EQ(n.Entrega.CNPJCPF, "12345678000195");
       EXPECT_EQ(n.Entrega.CEP, 40000000);
     }},
    {"DeliveryAtTheCustomersOwnAddressHasNoGroup",
     [](VendaTeste &t) {
       // Only the street differs from the case above, so a street equal to the customer's is
       // enough to drop the group, even with Salvador as the city.
       entrega(t, "AVENIDA PAULISTA", "BA");
       t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       EXPECT_EQ(n.Entrega.xLgr, "");
       EXPECT_EQ(n.Entrega.CNPJCPF, "");
     }},
    {"ProfileOfProductionGivesProduction", [](VendaTeste &t) { ambiente(t, "1-PRODUCAO"); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Ide.tpAmb, TnfTipoAmbiente::taProducao); }},
    {"AnyOtherProfileGivesHomologation", [](VendaTeste &t) { ambiente(t, "2"); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Ide.tpAmb, TnfTipoAmbiente::taHomologacao); }},
    {"AnEmptyProfileGivesHomologation", [](VendaTeste &t) { ambiente(t, ""); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Ide.tpAmb, TnfTipoAmbiente::taHomologacao); }},
    {"DepartureTakesTheSaleDateAndTheTimeOfTheRun",
     [](VendaTeste &t) {
       t.venda["DataSaida"] = QDate(2024, 5, 10);
       t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The day comes from DataSaida, which has no time, and 14:30:05 from the clock of the run.
       // Both fields hold the full date and time, not one half each.
       const base::TDateTime esperado = base::EncodeDateTime(2024, 5, 10, 14, 30, 5, 0);
       EXPECT_DOUBLE_EQ(n.Ide.dSaiEnt, esperado);
       EXPECT_DOUBLE_EQ(n.Ide.hSaiEnt, esperado);
     }},
    {"NoDepartureDateLeavesNoDeparture",
     [](VendaTeste &t) {
       // The key is removed rather than set to a blank date; the departure then stays at zero.
       t.venda.remove("DataSaida");
       t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Ide.dSaiEnt, 0); }},
};

// Adds nothing to its base, but gives these cases a suite name of their own, so the prefix Venda
// can be used again in the sibling tests.
class CabecalhoTeste : public CasoVendaTeste {};

TEST_P(CabecalhoTeste, ShowsWhatTheSaleSays) { executar(); }

// nomeDoCaso supplies the test names. GoogleTest needs them unique within the suite and made of
// letters, digits and underscores, which binds any name added to kCasos.
INSTANTIATE_TEST_SUITE_P(Venda, CabecalhoTeste, ::testing::ValuesIn(kCasos), nomeDoCaso);

} // namespace
} // namespace tarvio::nfe::teste
