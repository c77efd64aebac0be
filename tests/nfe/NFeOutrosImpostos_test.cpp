// The interstate difference, IPI, PIS/COFINS and approximate taxes of the items of a sale, case by
// case.
#include "VendaTeste.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe::teste {
namespace {

using base::Currency;
using namespace nfe_engine;

// The unnamed namespace keeps this helper local to the file, so the same name in the sibling tests
// does not clash at link time.
Currency C(const char *v) { return Currency::fromText(QString::fromLatin1(v)); }

// A sale of 1000 at 7 % from SP to a non-contributor in `uf`, whose rate in SP's row is 20.5.
void interestadual(VendaTeste &t, const char *uf, const char *codigo, int beneficio = 0) {
  // The three customer fields go together: the state makes the sale interstate, and indicator 9
  // with a blank registration makes the buyer a non-contributor.
  t.cliente["UF_NF"] = uf;
  t.cliente["IndInscEstadual"] = "9-NÃO CONTRIBUINTE";
  t.cliente["InscEstadual"] = "";
  // Carries the benefit flag and the FCP rate for sale 500. At 2 %, the item of 1000 gives an FCP
  // of 20.
  VendaTeste::inserir(
      t.crm.ZConnection1, "VendasDet",
      {{"NumeroVenda", 500}, {"Calculos", 1}, {"BenefFiscal", beneficio}, {"AliquotaFCP", "2"}});
  // The row is the state of origin and the column is the state of destination, so `uf` must be the
  // name of a column of TabelaICMS.
  VendaTeste::inserir(t.kolt.ZConnection1, "TabelaICMS",
                      {{"UF", "SP"}, {QString::fromLatin1(uf), "20.5"}});
  // Twenty bars put "Não" in the twenty-first field when the text is split at the bars; one bar
  // more or less would move it to another field.
  t.comum.DadosCustomizacao = QString("|").repeated(20) + "Não";
  t.item({{"SitTributaria", codigo},
          {"CFOP", "6.102"},
          {"ValorUnitItem", "1000"},
          {"ValorTotalItem", "1000"},
          {"AliquotaICMS", "7"},
          {"ValorICMS", "70"}});
}

// The item states a rate of 7 in each case, so the expected 4 and 12 show that the interstate rate
// is worked out from the origin digit and the destination: 4 for origin 5, 12 for PR, and 7 for
// origin 1 going to BA.
void taxaInterestadual(const TNFe &n, const char *taxa) {
  EXPECT_EQ(n.Det[0].Imposto.ICMSUFDest.pICMSInter, C(taxa));
}

// PIS 1,65 % and COFINS 7,6 % on 200 less nothing, the substitution setting as given.
void pisCofins(VendaTeste &t, const char *codigo, const char *substituicao) {
  // The setting matters for code 010: left blank, the substitution groups are filled with 3.3 and
  // 15.2; with "NAO" they stay at zero.
  t.perfil["TributarPISCofinsST"] = substituicao;
  t.calculos(2);
  // The ICMS substitution fields are zero, so the base is just 210 - 10 = 200. The PIS and COFINS
  // rates are not set here and come from the defaults of the sale.
  t.item({{"SitTributaria", codigo},
          {"ValorUnitItem", "210"},
          {"ValorTotalItem", "210"},
          {"Desconto", "10"},
          {"BaseICMSST", "0"},
          {"AliquotaICMSST", "0"},
          {"ValorICMSST", "0"},
          {"AliquotaFCP", "0"}});
}

// Looks at the PISST and COFINSST groups, which are separate from the item's own PIS and COFINS.
void substituicao(const TNFe &n, const char *pis, const char *cofins) {
  const TImposto &i = n.Det[0].Imposto;
  EXPECT_EQ(i.PISST.vPIS, C(pis));
  EXPECT_EQ(i.COFINSST.vCOFINS, C(cofins));
}

const CasoVenda kCasos[] = {
    {"DifferenceGoesToTheDestination", [](VendaTeste &t) { interestadual(t, "BA", "000"); },
     [](const TNFe &n, VendaTeste &) {
       // The difference is 20.5 - 7 = 13.5 points, and 1000 at 13.5 % gives 135. The share is 100
       // %, so the whole amount goes to the destination and nothing is left for the sender.
       const TICMSUFDest &d = n.Det[0].Imposto.ICMSUFDest;
       EXPECT_EQ(d.vBCUFDest, C("1000"));
       EXPECT_EQ(d.pICMSInter, C("7"));
       EXPECT_EQ(d.pICMSInterPart, C("100"));
       EXPECT_EQ(d.vICMSUFDest, C("135"));
       EXPECT_EQ(d.vICMSUFRemet, Currency());
       EXPECT_EQ(d.vFCPUFDest, C("20"));
     }},
    {"ForeignOriginOneKeepsTheStateRate", [](VendaTeste &t) { interestadual(t, "BA", "100"); },
     [](const TNFe &n, VendaTeste &) { taxaInterestadual(n, "7"); }},
    {"ImportedOriginFiveTakesFourPercent", [](VendaTeste &t) { interestadual(t, "BA", "500"); },
     [](const TNFe &n, VendaTeste &) { taxaInterestadual(n, "4"); }},
    {"SouthAndSoutheastTakeTwelvePercent", [](VendaTeste &t) { interestadual(t, "PR", "000"); },
     [](const TNFe &n, VendaTeste &) { taxaInterestadual(n, "12"); }},
    {"TaxBenefitLeavesOnlyTheBases", [](VendaTeste &t) { interestadual(t, "BA", "000", 1); },
     [](const TNFe &n, VendaTeste &) {
       // The group is still written with both bases at 1000, but the rate and the amounts are
       // zero, and so is the note's total.
       const TICMSUFDest &d = n.Det[0].Imposto.ICMSUFDest;
       EXPECT_EQ(d.vBCUFDest, C("1000"));
       EXPECT_EQ(d.vBCFCPUFDest, C("1000"));
       EXPECT_EQ(d.pICMSInter, Currency());
       EXPECT_EQ(d.vICMSUFDest, Currency());
       EXPECT_EQ(d.vFCPUFDest, Currency());
       EXPECT_EQ(n.Total.ICMSTot.vICMSUFDest, Currency());
     }},
    {"PisCofinsAtARateAreCst01", [](VendaTeste &t) { pisCofins(t, "000", ""); },
     [](const TNFe &n, VendaTeste &) {
       // 200 at 1.65 % is 3.30 and at 7.6 % is 15.20. With a single item the totals of the note
       // must equal those amounts.
       const TImposto &i = n.Det[0].Imposto;
       EXPECT_EQ(i.PIS.CST, TnfCstPis::pis01);
       EXPECT_EQ(i.PIS.vBC, C("200"));
       EXPECT_EQ(i.PIS.vPIS, C("3.3"));
       EXPECT_EQ(i.COFINS.CST, TnfCstCofins::cof01);
       EXPECT_EQ(i.COFINS.vCOFINS, C("15.2"));
       // Code 000 has no substitution, so both groups stay at zero even with the setting left
       // blank.
       substituicao(n, "0", "0");
       EXPECT_EQ(n.Total.ICMSTot.vPIS, C("3.3"));
       EXPECT_EQ(n.Total.ICMSTot.vCOFINS, C("15.2"));
     }},
    {"SubstitutedItemCarriesPisCofinsSt", [](VendaTeste &t) { pisCofins(t, "010", ""); },
     [](const TNFe &n, VendaTeste &) { substituicao(n, "3.3", "15.2"); }},
    {"SubstitutionSwitchedOffCarriesNone", [](VendaTeste &t) { pisCofins(t, "010", "NAO"); },
     [](const TNFe &n, VendaTeste &) { substituicao(n, "0", "0"); }},
    {"IpiAtARateIsCharged",
     [](VendaTeste &t) {
       t.calculos(2);
       // The amount agrees with the rate, 200 at 5 % being 10, so this case does not tell which of
       // the two vIPI is taken from.
       t.item({{"ValorUnitItem", "200"},
               {"ValorTotalItem", "200"},
               {"AliquotaIPI", "5"},
               {"ValorIPI", "10"}});
     },
     [](const TNFe &n, VendaTeste &) {
       const TIPI &ipi = n.Det[0].Imposto.IPI;
       EXPECT_EQ(ipi.CST, TnfCstIpi::ipi50);
       EXPECT_EQ(ipi.cEnq, "999");
       EXPECT_EQ(ipi.vBC, C("200"));
       EXPECT_EQ(ipi.vIPI, C("10"));
       EXPECT_EQ(n.Total.ICMSTot.vIPI, C("10"));
     }},
    {"NonTaxedItemHasNoApproximateTaxes",
     [](VendaTeste &t) {
       t.item({{"SitTributaria", "041"},
               {"ValorUnitItem", "100"},
               {"ValorTotalItem", "100"},
               {"ValorICMSRetAntComp", "0"},
               {"MotDesICMS_NFe", ""}});
     },
     [](const TNFe &n, VendaTeste &) {
       // With no approximate tax the sentence about it is left out altogether, rather than stated
       // with zeros.
       EXPECT_EQ(n.Det[0].Imposto.vTotTrib, Currency());
       EXPECT_EQ(n.InfAdic.infCpl, "");
     }},
    {"ForeignOriginTakesTheImportRate",
     [](VendaTeste &t) {
       // The leading 2 is the origin. No rates are set in this case, so the 43 expected on a value
       // of 100 depends on the default rates of the sale, which must add up to 43 %.
       t.item({{"SitTributaria", "200"}, {"ValorUnitItem", "100"}, {"ValorTotalItem", "100"}});
     },
     [](const TNFe &n, VendaTeste &) { EXPECT_EQ(n.Det[0].Imposto.vTotTrib, C("43")); }},
};

// An empty class is enough, as executar and the case parameter come from the base.
class OutrosImpostosTeste : public CasoVendaTeste {};

TEST_P(OutrosImpostosTeste, ShowWhatTheSaleSays) { executar(); }

INSTANTIATE_TEST_SUITE_P(Venda, OutrosImpostosTeste, ::testing::ValuesIn(kCasos), nomeDoCaso);

} // namespace
} // namespace tarvio::nfe::teste
