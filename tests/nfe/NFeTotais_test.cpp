// The totals, transport, billing, payment and complementary information of the NF-e of a sale,
// case by case.
#include "VendaTeste.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe::teste {
namespace {

using base::Currency;
using namespace nfe_engine;

// Amounts are written with a decimal point, whereas the note's own text, checked in the last case,
// uses a comma.
Currency C(const char *v) { return Currency::fromText(QString::fromLatin1(v)); }

// Items of 100 and 50, the first with ST of 12.34.
void comST(VendaTeste &t, const char *desconto) {
  // The substitution figures agree with each other: 68.56 at 18 % is 12.3408, or 12.34 in cents.
  // They are given on the item, so a discount passed in does not alter them.
  t.calculos(2);
  t.item({{"SitTributaria", "010"},
          {"ValorUnitItem", "100"},
          {"ValorTotalItem", "100"},
          {"Desconto", desconto},
          {"BaseICMSST", "68.56"},
          {"AliquotaICMSST", "18"},
          {"ValorICMSST", "12.34"},
          {"AliquotaFCP", "0"}});
  t.item({{"SitTributaria", "000"}, {"ValorUnitItem", "50"}, {"ValorTotalItem", "50"}});
}

// An item of 100 relieved of 18.00 for a customer whose DesonerarICMS is `desonerar`.
void relevado(VendaTeste &t, const char *desonerar) {
  // Both callers get the same relief of 18, so the mark alone decides whether it also lowers the
  // value of the note.
  t.cliente["DesonerarICMS"] = desonerar;
  t.calculos(2);
  t.item({{"SitTributaria", "040"},
          {"ValorUnitItem", "100"},
          {"ValorTotalItem", "100"},
          {"AliquotaICMS", "18"},
          {"MotDesICMS_NFe", ""}});
}

void transporte(VendaTeste &t, const char *transportadora, const char *freteConta) {
  t.item({{"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
  // The row is tied to sale 500 and company 1, the keys by which it belongs to the sale under
  // test. No carrier is added to any list here.
  VendaTeste::inserir(t.crm.ZConnection1, "VendasTransp",
                      {{"NumeroVenda", 500},
                       {"CodEmpresa", 1},
                       {"Transporte", transportadora},
                       {"FreteConta", freteConta}});
}

void venda100(VendaTeste &t) { t.item({{"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}}); }

const CasoVenda kCasos[] = {
    {"TotalIsTheItemsAndTheirSubstitution", [](VendaTeste &t) { comST(t, "0"); },
     [](const TNFe &n, VendaTeste &) {
       // 100 + 50 = 150 for the goods, and the 12.34 charged on the first item comes on top:
       // 162.34.
       EXPECT_EQ(n.Total.ICMSTot.vProd, C("150"));
       EXPECT_EQ(n.Total.ICMSTot.vST, C("12.34"));
       EXPECT_EQ(n.Total.ICMSTot.vNF, C("162.34"));
     }},
    {"DiscountIsSubtractedFromTheTotal",
     [](VendaTeste &t) {
       // The discount is set on the sale and again on the item, and the two must agree. It is
       // taken off once: 162.34 - 10 = 152.34.
       t.venda["TotalDesc"] = "10";
       comST(t, "10");
     },
     [](const TNFe &n, VendaTeste &) {
       EXPECT_EQ(n.Det[0].Prod.vDesc, C("10"));
       EXPECT_EQ(n.Total.ICMSTot.vDesc, C("10"));
       EXPECT_EQ(n.Total.ICMSTot.vNF, C("152.34"));
     }},
    {"ReliefOfACustomerMarkedSIsSubtracted", [](VendaTeste &t) { relevado(t, "S"); },
     [](const TNFe &n, VendaTeste &) {
       // 100 less the relief of 18 leaves 82.
       EXPECT_EQ(n.Total.ICMSTot.vICMSDeson, C("18"));
       EXPECT_EQ(n.Total.ICMSTot.vNF, C("82"));
     }},
    {"ReliefOfACustomerMarkedOtherwiseStaysInTheTotal", [](VendaTeste &t) { relevado(t, "X"); },
     [](const TNFe &n, VendaTeste &) {
       // The relief is still stated as 18, but the value of the note keeps the full 100.
       EXPECT_EQ(n.Total.ICMSTot.vICMSDeson, C("18"));
       EXPECT_EQ(n.Total.ICMSTot.vNF, C("100"));
     }},
    {"OtherExpensesAreSharedInCentsByNetValue",
     [](VendaTeste &t) {
       // The net values add up to 200, so the first item gets 10.50 × 100 / 200 = 5.25 and the
       // other two 2.625 each. Rounding both the same way would miss the total by a cent; 5.25 +
       // 2.63 + 2.62 gives back exactly 10.50.
       t.venda["ValorODA"] = "10.50";
       t.item({{"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
       t.item({{"ValorUnitItem", "50"}, {"ValorTotalItem", "50"}});
       t.item({{"ValorUnitItem", "50"}, {"ValorTotalItem", "50"}});
     },
     [](const TNFe &n, VendaTeste &) {
       EXPECT_EQ(n.Total.ICMSTot.vOutro, C("10.5"));
       EXPECT_EQ(n.Det[0].Prod.vOutro, C("5.25"));
       EXPECT_EQ(n.Det[1].Prod.vOutro, C("2.63")); // the cent left to the lower item number
       EXPECT_EQ(n.Det[2].Prod.vOutro, C("2.62"));
       EXPECT_EQ(n.Total.ICMSTot.vNF, C("210.5"));
     }},
    {"SkippedInstalmentLeavesAGapInTheNumbers",
     [](VendaTeste &t) {
       venda100(t);
       // The zero instalment is dropped, but the others keep their position in the list as their
       // number, so the first one written is 002.
       t.parcelas({"0", "50", "50"});
     },
     [](const TNFe &n, VendaTeste &) {
       // ASSERT_EQ ends this check when the count is wrong, so the indexing below does not go past
       // the end of the list.
       ASSERT_EQ(n.Cobr.Dup.Count(), 2);
       EXPECT_EQ(n.Cobr.Dup[0].nDup, "002");
       EXPECT_EQ(n.Cobr.Dup[1].nDup, "003");
       EXPECT_EQ(n.pag[0].indPag, TnfIndicadorPagamento::ipPrazo);
     }},
    {"OneInstalmentIsPaidAtSight",
     [](VendaTeste &t) {
       venda100(t);
       t.parcelas({"100"});
     },
     [](const TNFe &n, VendaTeste &) {
       ASSERT_EQ(n.Cobr.Dup.Count(), 1);
       EXPECT_EQ(n.Cobr.Dup[0].nDup, "001");
       EXPECT_EQ(n.Cobr.Fat.vLiq, C("100"));
       // A single instalment counts as payment at sight, although it is still billed as 001; the
       // case above, with two left, is on term.
       EXPECT_EQ(n.pag[0].indPag, TnfIndicadorPagamento::ipVista);
       EXPECT_EQ(n.pag[0].tPag, TnfFormaPagamento::fpBoletoBancario);
       EXPECT_EQ(n.pag[0].vPag, C("100"));
     }},
    {"NoInstalmentIsNoPayment", [](VendaTeste &t) { venda100(t); },
     [](const TNFe &n, VendaTeste &) {
       EXPECT_EQ(n.Cobr.Dup.Count(), 0);
       EXPECT_EQ(n.Cobr.Fat.nFat, "");
       // The payment list is not empty when nothing is billed: it holds one entry that says there
       // is no payment.
       ASSERT_EQ(n.pag.Count(), 1);
       EXPECT_EQ(n.pag[0].indPag, TnfIndicadorPagamento::ipNenhum);
       EXPECT_EQ(n.pag[0].tPag, TnfFormaPagamento::fpSemPagamento);
     }},
    {"OwnMeansWithoutFreight", [](VendaTeste &t) { transporte(t, "O PRÓPRIO", "9"); },
     [](const TNFe &n, VendaTeste &) {
       // "9" means no freight, yet the name O PRÓPRIO is kept as the carrier.
       EXPECT_EQ(n.Transp.modFrete, TnfModalidadeFrete::mfSemFrete);
       EXPECT_EQ(n.Transp.Transporta.xNome, "O PRÓPRIO");
     }},
    {"CarrierMissingFromTheListLeavesNoCarrier",
     [](VendaTeste &t) { transporte(t, "TRANSPORTES SUMIDOS", "2"); },
     [](const TNFe &n, VendaTeste &) {
       // A name that is not found is dropped, but the freight mode read from "2" is kept, as the
       // two are filled independently.
       EXPECT_EQ(n.Transp.modFrete, TnfModalidadeFrete::mfContaTerceiros);
       EXPECT_EQ(n.Transp.Transporta.xNome, "");
     }},
    {"ApproximateTaxesAreStatedFederalThenState",
     [](VendaTeste &t) {
       // The item has national origin, so AliqNac applies and the import rate of 30 plays no part.
       // On a sale of 100 the rates give 12.30 and 4.56, which add up to the 16.86 of vTotTrib.
       VendaTeste::inserir(
           t.kolt.ZConnection1, "TabelaIBPT",
           {{"Codigo", "73181500"}, {"AliqNac", "12.3"}, {"AliqImp", "30"}, {"AliqEst", "4.56"}});
       venda100(t);
     },
     [](const TNFe &n, VendaTeste &) {
       EXPECT_EQ(n.InfAdic.infCpl,
                 "TRIB APROX: R$ 12,30 FEDERAL, R$ 4,56 ESTADUAL - FONTE: IBPT/FECOMERCIO (SP)");
       EXPECT_EQ(n.Total.ICMSTot.vTotTrib, C("16.86"));
     }},
};

class TotaisTeste : public CasoVendaTeste {};

// One body serves the whole table; a new case needs only a new entry in kCasos.
TEST_P(TotaisTeste, ShowWhatTheSaleSays) { executar(); }

INSTANTIATE_TEST_SUITE_P(Venda, TotaisTeste, ::testing::ValuesIn(kCasos), nomeDoCaso);

} // namespace
} // namespace tarvio::nfe::teste
