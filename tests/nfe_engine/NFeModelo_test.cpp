/*
 * Checks the document model on its own, with no XML written or read. The tests cover the values a
 * new document starts with, the precision of money fields, the independence of an assigned copy,
 * and the translation between enum values and layout codes. Each test builds its own objects, so
 * they can run in any order.
 */
#include "nfe_engine/NFe.h"
#include "nfe_engine/NFeEnumCodes.h"

#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

TEST(NFeModelo, NewDocumentCarriesTheLayoutDefaults) {
  TNFe nfe;
  EXPECT_EQ(nfe.Emit.CRT, TnfCRT::crtRegimeNormal);
  EXPECT_EQ(Codigo(nfe.Emit.CRT), "3");
  EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
  // Unlike the issuer's and recipient's addresses, the delivery place has no country until someone
  // sets it.
  EXPECT_EQ(nfe.Entrega.cPais, 0);
  EXPECT_EQ(nfe.Transp.modFrete, TnfModalidadeFrete::mfContaEmitente);
  EXPECT_TRUE(nfe.pag.vTroco.isZero());
  EXPECT_EQ(nfe.procNFe.cStat, 0);

  const TDetCollectionItem &det = nfe.Det.New();
  EXPECT_EQ(det.Prod.indEscala, TnfIndEscala::ieNenhum);
  const TICMS &icms = det.Imposto.ICMS;
  EXPECT_EQ(icms.orig, TnfOrigemMercadoria::oeNacional);
  // A new item already counts as cst00 while CSOSN is empty, so an item whose CST was forgotten
  // looks like a fully taxed one.
  EXPECT_EQ(icms.CST, TnfCSTIcms::cst00);
  EXPECT_EQ(icms.CSOSN, TnfCSOSNIcms::csosnVazio);
  EXPECT_EQ(icms.modBC, TnfDeterminacaoBaseIcms::dbiMargemValorAgregado);
  EXPECT_EQ(icms.modBCST, TnfDeterminacaoBaseIcmsST::dbisPrecoTabelado);
  EXPECT_EQ(icms.motDesICMS, TnfMotivoDesoneracaoICMS::mdiTaxi);
  EXPECT_EQ(icms.indDeduzDeson, TIndicadorEx::tieNenhum);
  EXPECT_EQ(det.Imposto.IPI.CST, TnfCstIpi::ipi00);
  EXPECT_EQ(det.Imposto.PIS.CST, TnfCstPis::pis01);
  EXPECT_EQ(det.Imposto.COFINS.CST, TnfCstCofins::cof01);

  const TpagCollectionItem &pag = nfe.pag.New();
  EXPECT_EQ(pag.indPag, TnfIndicadorPagamento::ipNenhum);
  // The brand is compared as a number because 255 stands for none and has no layout code.
  EXPECT_EQ(static_cast<int>(pag.tBand), 255);
  EXPECT_EQ(Codigo(pag.tBand), QString()) << "no card brand has no code";
}

// The fifth decimal is rounded, not cut: 1.23456 becomes 1.2346, where truncation would give
// 1.2345.
TEST(NFeModelo, CurrencyPropertiesKeepFourDecimals) {
  TProd prod;
  prod.vProd = base::Currency::fromDouble(1.23456);
  EXPECT_EQ(prod.vProd.toPlainText(), "1.2346");
}

TEST(NFeModelo, CopyIsDeepAcrossCollections) {
  TNFe original;
  original.Det.New().Prod.cProd = QStringLiteral("A");
  original.pag.New();
  // vTroco belongs to the collection itself, not to one of its items, so an Assign that copied
  // just the items would lose it.
  original.pag.vTroco = base::Currency::fromInt(5);
  TNFe copia;
  copia.Assign(original);
  copia.Det[0].Prod.cProd = QStringLiteral("B");
  copia.pag.New();
  EXPECT_EQ(original.Det[0].Prod.cProd, "A");
  EXPECT_EQ(original.pag.Count(), 1);
  EXPECT_EQ(copia.pag.vTroco, base::Currency::fromInt(5));
}

// Keeps the converted text beside the expected one, so that one loop can compare the whole table.
struct CasoCodigo {
  QString obtido;
  const char *esperado;
};

// Codes of the layout for the values the edge cases name.
TEST(NFeModelo, LayoutCodesOfTheEdgeCases) {
  // The enum is finer than the codes: cstPart10 gives the same 10 as cst10. A value without a
  // code, such as cst74, gives an empty text.
  const CasoCodigo casos[] = {
      {Codigo(TnfIndicadorTotal::itNaoSomaTotalNFe), "0"},
      {Codigo(TnfIndicadorTotal::itSomaTotalNFe), "1"},
      {Codigo(TnfFormaPagamento::fpBoletoBancario), "15"},
      {Codigo(TnfFormaPagamento::fpSemPagamento), "90"},
      {Codigo(TnfFormaPagamento::fpPagamentoInstantaneoEstatico), "20"},
      {Codigo(TnfCSTIcms::cstPart10), "10"},
      {Codigo(TnfCSTIcms::cstRep41), "41"},
      {Codigo(TnfCSTIcms::cstICMSOutraUF), "90"},
      {Codigo(TnfCSTIcms::cstICMSSN), "SN"},
      {Codigo(TnfCSTIcms::cst74), ""},
      {Codigo(TnfMotivoDesoneracaoICMS::mdiOlimpiadaRio2016), "16"},
      {Codigo(TnfMotivoDesoneracaoICMS::mdiSolicitadoFisco), "90"},
      {Codigo(TnfCstPis::pis99), "99"},
      {Codigo(TnfCstCofins::cof49), "49"},
      {Codigo(TnfCstIpi::ipi01), "01"},
      {Codigo(TnfBandeiraCartao::bcOutros), "99"},
      {Codigo(TtpAto::taConvenioICMS), "15"},
      {Codigo(TnfTipoViaTransp::tvPorReboque), "13"},
      {Codigo(TnfTipoOperacao::toOutros), "0"},
      {Codigo(TnfRegTribISSQN::RTISSNenhum), ""},
      {Codigo(TnfIndEscala::ieRelevante), "S"},
  };
  for (const CasoCodigo &c : casos)
    EXPECT_EQ(c.obtido, QLatin1String(c.esperado));
}

// Since several situations share a code, the code alone cannot bring back cstPart10 or
// cstICMSOutraUF. LerCodigo settles on the plain value, and a caller that needs the special one
// must decide from something else, such as the XML group.
TEST(NFeModelo, ReadingASharedCodeGivesThePlainSituation) {
  TnfCSTIcms cst = TnfCSTIcms::cstVazio;
  ASSERT_TRUE(LerCodigo(QStringLiteral("10"), cst));
  EXPECT_EQ(cst, TnfCSTIcms::cst10);
  ASSERT_TRUE(LerCodigo(QStringLiteral("90"), cst));
  EXPECT_EQ(cst, TnfCSTIcms::cst90);
  EXPECT_FALSE(LerCodigo(QStringLiteral("77"), cst));
  EXPECT_FALSE(LerCodigo(QString(), cst)) << "an empty code is no value";
}

TEST(NFeModelo, FuelTypeDescription) {
  TveicProd veic;
  veic.tpComb = QStringLiteral("16");
  EXPECT_EQ(veic.CombDescricao(), "ALCOOL/GASOLINA");
  veic.tpComb = QStringLiteral("77");
  // An unknown fuel code yields an empty description, not an error.
  EXPECT_EQ(veic.CombDescricao(), QString());
}

} // namespace
} // namespace tarvio::nfe_engine
