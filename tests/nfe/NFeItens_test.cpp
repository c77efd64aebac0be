// The items of the NF-e of a sale and their ICMS, case by case.
#include "VendaTeste.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe::teste {
namespace {

using base::Currency;
using namespace nfe_engine;

// Builds the amount from text with a decimal point, so an expected 16.2 does not pass through a
// binary floating-point literal.
Currency C(const char *v) { return Currency::fromText(QString::fromLatin1(v)); }

// Normal regime, CST 00 at 18 %, 100 less a discount of 10.
void cst00(VendaTeste &t, int itens = 1) {
  t.calculos(2);
  // The items are identical, so an amount shared among them gives each the same part and one
  // expected base serves for all.
  for (int k = 0; k < itens; ++k)
    t.item({{"SitTributaria", "000"},
            {"ValorUnitItem", "100"},
            {"ValorTotalItem", "100"},
            {"Desconto", "10"},
            {"AliquotaICMS", "18"}});
}

// Checks each item and names the failing one counting from 1, as EXPECT_EQ lets the loop go on. It
// relies on the sale having items, since a loop over none checks nothing.
void baseDeCada(const TNFe &n, const char *base) {
  for (int k = 0; k < n.Det.Count(); ++k)
    EXPECT_EQ(n.Det[k].Imposto.ICMS.vBC, C(base)) << "item " << k + 1;
}

// A relieved item for a customer whose DesonerarICMS is "S": 2 × 50 less 10 at 18 %.
void relevado(VendaTeste &t, const char *codigo) {
  // This mark and the rate of 18 are what the relief is worked out from; the item states no relief
  // amount of its own. The reason for the relief is left blank on purpose of the check on
  // motDesICMS.
  t.cliente["DesonerarICMS"] = "S";
  t.calculos(2);
  t.item({{"SitTributaria", codigo},
          {"Quantidade", "2"},
          {"ValorUnitItem", "50"},
          {"ValorTotalItem", "100"},
          {"Desconto", "10"},
          {"AliquotaICMS", "18"},
          {"MotDesICMS_NFe", ""},
          {"ValorICMSRetAntComp", "0"}});
}

// The credit rate is passed as profile text, with a decimal comma as in "2,5", unlike the amounts
// of the items, which use a point.
void simples(VendaTeste &t, const char *aliquotaCredito) {
  t.comum.RegimeTributarioAtual = 1;
  t.perfil["AliquotaCredSN"] = aliquotaCredito;
  t.calculos(1);
}

// The table row is there for both codes, so the tax code alone decides: 060 brings the CEST into
// the item and 000 leaves it blank. The item sets no NCM and relies on its default matching the
// row's 73181500.
void cestDe(VendaTeste &t, const char *codigo) {
  VendaTeste::inserir(t.kolt.ZConnection1, "TabelaCEST",
                      {{"NCM", "73181500"}, {"CEST", "0100100"}});
  t.calculos(2);
  t.item({{"SitTributaria", codigo},
          {"ValorUnitItem", "10"},
          {"ValorTotalItem", "10"},
          {"ValorICMSRetAntComp", "0"}});
}

const CasoVenda kCasos[] = {
    {"Cst00BaseIsTheNetValue", [](VendaTeste &t) { cst00(t); },
     [](const TNFe &n, VendaTeste &) {
       // 100 less 10 gives the base of 90, and 18 % of it is 16.20.
       const TICMS &i = n.Det[0].Imposto.ICMS;
       EXPECT_EQ(i.CST, TnfCSTIcms::cst00);
       EXPECT_EQ(i.vBC, C("90"));
       EXPECT_EQ(i.pICMS, C("18"));
       EXPECT_EQ(i.vICMS, C("16.2"));
     }},
    {"Cst00BaseTakesTheFreightOverTheCst00Items",
     [](VendaTeste &t) {
       // Freight of 30 over three equal items adds 10 to each net value of 90, giving 100.
       t.venda["ValorFrete"] = "30";
       cst00(t, 3);
     },
     [](const TNFe &n, VendaTeste &) { baseDeCada(n, "100"); }},
    {"Cst00BaseTakesOnlyTheOtherExpensesWhenBothAreSet",
     [](VendaTeste &t) {
       // With both amounts set only the 6 is shared: 90 + 2 = 92. Adding the freight as well would
       // give 102.
       t.venda["ValorFrete"] = "30";
       t.venda["ValorODA"] = "6";
       cst00(t, 3);
     },
     [](const TNFe &n, VendaTeste &) { baseDeCada(n, "92"); }},
    {"Cst00WithoutARateHasNoBase",
     [](VendaTeste &t) {
       t.calculos(2);
       t.item({{"SitTributaria", "000"}, {"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The missing rate does not change the CST. It empties the base too, not just the tax,
       // although the item is worth 100.
       const TICMS &i = n.Det[0].Imposto.ICMS;
       EXPECT_EQ(i.CST, TnfCSTIcms::cst00);
       EXPECT_EQ(i.vBC, Currency());
       EXPECT_EQ(i.vICMS, Currency());
     }},
    {"OriginEightIsNotMapped",
     [](VendaTeste &t) {
       t.calculos(2);
       t.item({{"SitTributaria", "800"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The first digit of the code is the origin and the last two are the CST, which is still
       // read as 00.
       EXPECT_EQ(n.Det[0].Imposto.ICMS.orig, TnfOrigemMercadoria::oeNacional);
       EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, TnfCSTIcms::cst00);
     }},
    {"Cst40ReliefComesFromQuantityTimesPriceLessDiscount",
     [](VendaTeste &t) { relevado(t, "040"); },
     [](const TNFe &n, VendaTeste &) {
       // The net value of 90 at 18 % gives 16.20. The blank reason on the item becomes mdiOutros.
       // The next case runs the same item with 041 and also expects CST 40, so a relieved item
       // does not keep 41.
       const TICMS &i = n.Det[0].Imposto.ICMS;
       EXPECT_EQ(i.CST, TnfCSTIcms::cst40);
       EXPECT_EQ(i.vICMSDeson, C("16.2"));
       EXPECT_EQ(i.motDesICMS, TnfMotivoDesoneracaoICMS::mdiOutros);
     }},
    {"Cst41ReliefedIsWrittenAs40", [](VendaTeste &t) { relevado(t, "041"); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, TnfCSTIcms::cst40); }},
    {"Csosn101CreditOnTheNetValue",
     [](VendaTeste &t) {
       simples(t, "2,5");
       t.item({{"SitTributaria", "0101"},
               {"ValorUnitItem", "210"},
               {"ValorTotalItem", "210"},
               {"Desconto", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // "2,5" is read as 2.5, and the credit is taken after the discount: 210 - 10 = 200, and 2.5
       // % of 200 is 5. On the gross value it would be 5.25.
       EXPECT_EQ(n.Det[0].Imposto.ICMS.pCredSN, C("2.5"));
       EXPECT_EQ(n.Det[0].Imposto.ICMS.vCredICMSSN, C("5"));
     }},
    {"Csosn201CreditOnTheSumOfThe201Items",
     [](VendaTeste &t) {
       simples(t, "2");
       t.item({{"SitTributaria", "0201"}, {"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
       t.item({{"SitTributaria", "0201"}, {"ValorUnitItem", "300"}, {"ValorTotalItem", "300"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The base is 100 + 300 = 400, and 2 % of it is 8. Both items carry that same 8, not 2 and
       // 6, so a change to one 201 item also changes the credit shown on the others.
       EXPECT_EQ(n.Det[0].Imposto.ICMS.vCredICMSSN, C("8"));
       EXPECT_EQ(n.Det[1].Imposto.ICMS.vCredICMSSN, C("8"));
     }},
    {"Csosn8101IsInNoFamily",
     [](VendaTeste &t) {
       simples(t, "");
       t.item({{"SitTributaria", "8101"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The last three digits are 101, as in the credit case above, but the leading 8 keeps the
       // code from being recognised, so CSOSN stays at csosnVazio.
       EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, TnfCSOSNIcms::csosnVazio);
       EXPECT_EQ(n.Det[0].Imposto.ICMS.orig, TnfOrigemMercadoria::oeNacional);
     }},
    {"FreeTextItemIsCodedByItsEntry",
     [](VendaTeste &t) {
       // For a code of this form the note shows the entry number, 7, in place of the product code.
       t.item({{"CodProduto", "LANCLIVRE-0001"},
               {"NumeroLanc", 7},
               {"ValorUnitItem", "10"},
               {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Det[0].Prod.cProd, "7"); }},
    {"Cfop5933IsLeftOutOfTheTotal",
     [](VendaTeste &t) {
       t.item({{"CFOP", "5.933"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       // The dot is dropped from the CFOP. The item stays in the note with its own line, but its
       // 10 does not reach vProd, which is zero because there is no other item.
       EXPECT_EQ(n.Det[0].Prod.CFOP, "5933");
       EXPECT_EQ(n.Det[0].Prod.IndTot, TnfIndicadorTotal::itNaoSomaTotalNFe);
       EXPECT_EQ(n.Total.ICMSTot.vProd, Currency());
     }},
    {"Cst60WithoutCestTakesItFromTheTable", [](VendaTeste &t) { cestDe(t, "060"); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Det[0].Prod.CEST, "0100100"); }},
    {"Cst00AsksForNoCest", [](VendaTeste &t) { cestDe(t, "000"); },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Det[0].Prod.CEST, ""); }},
};

// TEST_P and the instantiation below are tied together by this class name, so the three must be
// renamed together.
class ItensTeste : public CasoVendaTeste {};

TEST_P(ItensTeste, ShowWhatTheSaleSays) { executar(); }

INSTANTIATE_TEST_SUITE_P(Venda, ItensTeste, ::testing::ValuesIn(kCasos), nomeDoCaso);

} // namespace
} // namespace tarvio::nfe::teste
