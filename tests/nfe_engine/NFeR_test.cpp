/*
 * Checks the XML reader against the writer. Sample documents are filled, written by escrever, read
 * back through SetXMLString, and then compared as text or field by field; the last tests feed
 * broken XML and expect a refusal by exception. AcrescentarGruposRaros extends a sample and must
 * come after PreencherNFe, because it copies the first item and adds a seal to the first volume.
 */
#include "NFeExemplo.h"

#include "base/Exception.h"
#include "nfe_engine/NFeR.h"
#include "nfe_engine/NFeW.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

using exemplo::C;
using exemplo::Regime;

// Drives the writer directly, without the engine object, so it repeats the two settings that
// ConfigurarMotor would give: the fixed offset and the forced tags. Both writes of a round trip go
// through here and so differ by nothing but the document. The parameter is not const, so compare
// with the original after the write, not before.
QString escrever(TNFe &nfe) {
  TNFeW w(nfe);
  w.TimeZoneConf.ModoDeteccao = TTimeZoneModo::tzManual;
  w.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
  w.Opcoes.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}

// Groups the pipeline never fills, so that the reader is checked on every one of them.
void AcrescentarGruposRaros(TNFe &nfe) {
  nfe.Ide.dhCont = base::EncodeDateTime(2026, 3, 10, 13, 0, 0);
  nfe.Ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ de origem");
  // Each reference uses a different alternative: an access key, the data of a paper invoice, and a
  // fiscal printer coupon. One entry per kind makes the reader take each branch.
  TNFrefCollectionItem &ref = nfe.Ide.NFref.New();
  ref.refNFe = QStringLiteral("35260312345678000195550010000012341123456794");
  TNFrefCollectionItem &refNF = nfe.Ide.NFref.New();
  refNF.RefNF.cUF = 35;
  refNF.RefNF.AAMM = QStringLiteral("2512");
  refNF.RefNF.CNPJ = QStringLiteral("12345678000195");
  refNF.RefNF.modelo = 1;
  refNF.RefNF.serie = 2;
  refNF.RefNF.nNF = 77;
  TNFrefCollectionItem &refECF = nfe.Ide.NFref.New();
  refECF.RefECF.modelo = TnfECFModRef::ECFModRef2D;
  refECF.RefECF.nECF = QStringLiteral("5");
  refECF.RefECF.nCOO = QStringLiteral("123");
  nfe.autXML.New().CNPJCPF = QStringLiteral("12345678909");
  TRetirada &ret = nfe.Retirada;
  ret.CNPJCPF = QStringLiteral("12345678000195");
  ret.xNome = QStringLiteral("Depósito Central");
  ret.xLgr = QStringLiteral("Rua B");
  ret.nro = QStringLiteral("5");
  ret.xBairro = QStringLiteral("Centro");
  ret.cMun = 3550308;
  ret.xMun = QStringLiteral("Sao Paulo");
  ret.UF = QStringLiteral("SP");
  ret.IE = QStringLiteral("ISENTO");

  TDetCollectionItem &det = nfe.Det.New();
  // New runs first and Det[0] is looked up afterwards, so no reference to the first item is held
  // while the collection grows.
  det = nfe.Det[0];
  TProd &p = det.Prod;
  // The copy brought along item number 1. Count already includes the new item, so after eight
  // sample items this one becomes number 9, at index 8.
  p.nItem = nfe.Det.Count();
  p.cEAN = QStringLiteral("7891000315507");
  p.cEANTrib = QStringLiteral("7891000315507");
  p.NVE.New().NVE = QStringLiteral("AA0001");
  p.CEST = QStringLiteral("1003500");
  p.indEscala = TnfIndEscala::ieRelevante;
  TCredPresumidoCollectionItem &cred = p.CredPresumido.New();
  cred.cCredPresumido = QStringLiteral("SP123456");
  cred.pCredPresumido = 1.5;
  cred.vCredPresumido = 1.35;
  p.vFrete = C("3.1");
  p.vSeg = C("0.5");
  p.vDesc = C("2");
  TDICollectionItem &di = p.DI.New();
  di.nDi = QStringLiteral("2612345678");
  di.dDi = base::EncodeDate(2026, 2, 1);
  di.xLocDesemb = QStringLiteral("Santos");
  di.UFDesemb = QStringLiteral("SP");
  di.dDesemb = base::EncodeDate(2026, 2, 5);
  di.vAFRMM = C("12.5");
  di.CNPJ = QStringLiteral("12345678000195");
  di.cExportador = QStringLiteral("EXP01");
  TAdiCollectionItem &adi = di.adi.New();
  adi.nAdicao = 1;
  adi.nSeqAdi = 1;
  adi.cFabricante = QStringLiteral("FAB01");
  TdetExportCollectionItem &exp = p.detExport.New();
  exp.nDraw = QStringLiteral("20260001");
  exp.nRE = QStringLiteral("123456789012");
  exp.chNFe = QStringLiteral("35260312345678000195550010000012341123456794");
  exp.qExport = C("2");
  p.xPed = QStringLiteral("PED-77");
  p.nItemPed = QStringLiteral("3");
  TRastroCollectionItem &r = p.rastro.New();
  r.nLote = QStringLiteral("L001");
  r.qLote = C("1.5");
  r.dFab = base::EncodeDate(2026, 1, 1);
  r.dVal = base::EncodeDate(2027, 1, 1);
  // Medicine, weapon, fuel and vehicle details are all put on this one item. It serves the round
  // trip and does not describe a sale that could happen.
  TmedCollectionItem &med = p.med.New();
  med.cProdANVISA = QStringLiteral("1234567890123");
  med.vPMC = C("99.9");
  TarmaCollectionItem &arma = p.arma.New();
  arma.tpArma = TnfTipoArma::taUsoRestrito;
  arma.nSerie = QStringLiteral("S1");
  arma.nCano = QStringLiteral("C1");
  arma.descr = QStringLiteral("Carabina");
  p.comb.cProdANP = 210203001;
  p.comb.descANP = QStringLiteral("GLP");
  p.comb.pGLP = C("100");
  p.comb.pGNn = C("0");
  p.comb.pGNi = C("0");
  p.comb.vPart = C("5");
  p.comb.UFcons = QStringLiteral("SP");
  p.comb.CIDE.qBCProd = C("10");
  p.comb.encerrante.nBico = 1;
  p.comb.encerrante.nTanque = 2;
  p.comb.encerrante.vEncIni = C("100");
  p.comb.encerrante.vEncFin = C("110");
  TorigCombCollectionItem &orig = p.comb.origComb.New();
  orig.cUFOrig = 35;
  orig.pOrig = C("100");
  p.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
  p.veicProd.tpComb = QStringLiteral("16");
  p.veicProd.anoMod = 2026;
  p.veicProd.lota = 5;
  p.veicProd.condVeic = TnfCondicaoVeiculo::cvInacabado;
  TImposto &imp = det.Imposto;
  // Clears the cst00 figures copied from the first item, so that nothing but the fields set below
  // accompanies cstPart10.
  imp.ICMS = TICMS();
  imp.ICMS.CST = TnfCSTIcms::cstPart10;
  imp.ICMS.vBC = C("90");
  imp.ICMS.UFST = QStringLiteral("BA");
  imp.ICMS.pBCOp = C("100");
  imp.II.vBc = C("90");
  imp.II.vII = C("9");
  // Reset for the same reason: the copied item may hold a percentage rate, while this one is taxed
  // by quantity, 3 * 0.5 = 1.5.
  imp.PIS = TPIS();
  imp.PIS.CST = TnfCstPis::pis99;
  imp.PIS.qBCProd = C("3");
  imp.PIS.vAliqProd = C("0.5");
  imp.PIS.vPIS = C("1.5");
  imp.PISST.qBCProd = C("3");
  imp.PISST.vAliqProd = C("0.1");
  imp.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
  det.pDevol = C("50");
  det.vIPIDevol = C("2.5");
  // Contains the characters XML must escape; ReadsValuesBackWithTheirTypes expects the same text
  // back.
  det.infAdProd = QStringLiteral("Lote < 2026 & \"especial\"");
  det.obsCont.xCampo = QStringLiteral("Garantia");
  det.obsCont.xTexto = QStringLiteral("12 meses");

  // Appends a copy of the first item with an empty ICMS group and the given situation. It returns
  // std::ref because a lambda with a deduced return type would otherwise hand back a copy of the
  // group, and the values set by the caller would never reach the document. Each returned
  // reference is used before the next item is appended, and new cases should keep to that.
  auto icms = [&](TnfCSTIcms cst) {
    TDetCollectionItem &d = nfe.Det.New();
    d = nfe.Det[0];
    d.Prod.nItem = nfe.Det.Count();
    d.Imposto.ICMS = TICMS();
    d.Imposto.ICMS.CST = cst;
    return std::ref(d.Imposto.ICMS);
  };
  // One field per situation is enough to tell the groups apart. The order fixes the indexes that
  // later checks use: with eight sample items, cstRep41 lands at index 9.
  icms(TnfCSTIcms::cstRep41).get().vBCSTDest = C("10");
  icms(TnfCSTIcms::cst02).get().qBCMono = C("10");
  icms(TnfCSTIcms::cst15).get().pRedAdRem = C("5");
  icms(TnfCSTIcms::cst53).get().vICMSMonoDif = C("1");
  icms(TnfCSTIcms::cst61).get().qBCMonoRet = C("2");
  TICMS &c51 = icms(TnfCSTIcms::cst51);
  // A fresh TICMS starts with dbiMargemValorAgregado, so the absence of a base method has to be
  // stated.
  c51.modBC = TnfDeterminacaoBaseIcms::dbiNenhum;
  c51.cBenefRBC = QStringLiteral("SP810001");

  // A service item that still holds the ICMS copied from the first item, because the lambda's
  // reset is not used here. The tax is 5% of 50, that is 2.50.
  TDetCollectionItem &servico = nfe.Det.New();
  servico = nfe.Det[0];
  servico.Prod.nItem = nfe.Det.Count();
  servico.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
  servico.Imposto.ISSQN.cMunFG = 3550308;
  servico.Imposto.ISSQN.vBC = C("50");
  servico.Imposto.ISSQN.vAliq = C("5");
  servico.Imposto.ISSQN.vISSQN = C("2.5");
  servico.Imposto.ISSQN.indISS = TnfindISS::iiIsencao;

  // Set by hand: PreencherTotais has already run and does not see the items added here. The totals
  // no longer match the items, which a text round trip does not mind.
  nfe.Total.ISSQNtot.vServ = C("50");
  nfe.Total.ISSQNtot.dCompet = base::EncodeDate(2026, 3, 10);
  nfe.Total.ISSQNtot.cRegTrib = TnfRegTribISSQN::RTISSMEEPP;
  nfe.Total.retTrib.vRetPIS = C("1");
  nfe.Transp.retTransp.vServ = C("20");
  nfe.Transp.retTransp.CFOP = QStringLiteral("5353");
  nfe.Transp.retTransp.cMunFG = 3550308;
  TreboqueCollectionItem &reb = nfe.Transp.Reboque.New();
  reb.placa = QStringLiteral("XYZ9A87");
  reb.UF = QStringLiteral("PR");
  // Needs the volume that PreencherTransporteCobrancaPagamento created; on an empty document there
  // is no Vol[0].
  nfe.Transp.Vol[0].Lacres.New().nLacre = QStringLiteral("LAC-1");
  // Becomes the second payment, after the bank slip. One has a card brand and the other has none,
  // so both cases get read.
  TpagCollectionItem &cartao = nfe.pag.New();
  cartao.tPag = TnfFormaPagamento::fpCartaoCredito;
  cartao.vPag = C("10");
  cartao.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
  cartao.tBand = TnfBandeiraCartao::bcElo;
  cartao.cAut = QStringLiteral("AUT123");
  nfe.pag.vTroco = C("0.5");
  nfe.infIntermed.CNPJ = QStringLiteral("11222333000181");
  nfe.infIntermed.idCadIntTran = QStringLiteral("loja-01");
  TobsContCollectionItem &obs = nfe.InfAdic.obsCont.New();
  obs.xCampo = QStringLiteral("Pedido");
  obs.xTexto = QStringLiteral("PED-77");
  nfe.InfAdic.obsFisco.New() = obs;
  TprocRefCollectionItem &proc = nfe.InfAdic.procRef.New();
  proc.nProc = QStringLiteral("0001234-56.2026");
  proc.indProc = TnfIndicadorProcesso::ipJusticaFederal;
  proc.tpAto = TtpAto::taTermoAcordo;
  nfe.InfAdic.infAdFisco = QStringLiteral("Regime especial 123");
  nfe.exporta.UFSaidaPais = QStringLiteral("SP");
  nfe.exporta.xLocExporta = QStringLiteral("Porto de Santos");
  nfe.compra.xPed = QStringLiteral("PED-77");
  nfe.cana.safra = QStringLiteral("2025/2026");
  TForDiaCollectionItem &dia = nfe.cana.fordia.New();
  dia.dia = 3;
  dia.qtde = C("12.5");
  nfe.cana.qTotMes = 12.5;
  TDeducCollectionItem &ded = nfe.cana.deduc.New();
  ded.xDed = QStringLiteral("Taxa");
  ded.vDed = C("1");
  exemplo::AssinaturaDeMentira(nfe);
  TProcNFe &prot = nfe.procNFe;
  prot.tpAmb = TnfTipoAmbiente::taHomologacao;
  prot.verAplic = QStringLiteral("SP_NFE_PL009_V4");
  prot.chNFe = QStringLiteral("35260312345678000195550010000012341123456794");
  prot.dhRecbto = base::EncodeDateTime(2026, 3, 10, 14, 31, 0);
  prot.nProt = QStringLiteral("135260000000001");
  // The same text as the DigestValue set by AssinaturaDeMentira, as an authorised document's
  // protocol repeats the digest of its signature.
  prot.digVal = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhM=");
  prot.cStat = 100;
  prot.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}

TEST(NFeR, WriteReadWriteGivesTheSameXml) {
  // Both regimes are needed because items are written from CST in one and from CSOSN in the other.
  for (const Regime regime : {Regime::Normal, Regime::Simples}) {
    TNFe original;
    original.infNFe.Versao = 4.00;
    exemplo::PreencherNFe(original, regime, 8);
    AcrescentarGruposRaros(original);
    const QString primeira = escrever(original);

    TNFe lida;
    lida.SetXMLString(primeira);
    // Comparing the second text with the first catches whatever the reader drops or alters. A
    // field the writer itself leaves out would be missing from both, which is why another test
    // compares values with the original.
    EXPECT_EQ(escrever(lida), primeira);
  }
}

// The authority's reason may hold XML special characters and accents; they come back as they were.
TEST(NFeR, ProtocolWithSpecialCharactersRoundTrips) {
  TNFe original;
  original.infNFe.Versao = 4.00;
  exemplo::PreencherNFe(original, Regime::Normal, 1);
  TProcNFe &prot = original.procNFe;
  prot.tpAmb = TnfTipoAmbiente::taHomologacao;
  prot.verAplic = QStringLiteral("SP_NFE_PL009_V4");
  prot.chNFe = QStringLiteral("35260312345678000195550010000012341123456794");
  prot.dhRecbto = base::EncodeDateTime(2026, 3, 10, 14, 31, 0);
  prot.nProt = QStringLiteral("135260000000001");
  // A refused document: digVal is left unset, and the expected ending below goes from nProt
  // straight to cStat, with no digest element between them.
  prot.cStat = 539;
  prot.xMotivo = QStringLiteral("Rejeição: Duplicidade & \"chave\" <diferente>");
  const QString primeira = escrever(original);
  EXPECT_TRUE(primeira.endsWith(QStringLiteral(
      "<nProt>135260000000001</nProt><cStat>539</cStat><xMotivo>Rejeição: Duplicidade &amp; "
      "&quot;chave&quot; &lt;diferente&gt;</xMotivo></infProt></protNFe></nfeProc>")))
      << primeira.right(300).toStdString();

  TNFe lida;
  lida.SetXMLString(primeira);
  EXPECT_EQ(lida.procNFe.xMotivo, prot.xMotivo);
  EXPECT_TRUE(lida.procNFe.digVal.isEmpty());
  // Escaping must happen once per write: if the reader kept the entities, this second text would
  // contain them doubly escaped.
  EXPECT_EQ(escrever(lida), primeira);
}

TEST(NFeR, ReadsValuesBackWithTheirTypes) {
  TNFe original;
  original.infNFe.Versao = 4.00;
  exemplo::PreencherNFe(original, Regime::Normal, 8);
  AcrescentarGruposRaros(original);
  TNFe lida;
  lida.SetXMLString(escrever(original));

  EXPECT_EQ(lida.infNFe.ID, original.infNFe.ID);
  // The samples never set cNF, so the comparison takes the original as it stands after escrever
  // has worked on it.
  EXPECT_EQ(lida.Ide.cNF, original.Ide.cNF);
  EXPECT_EQ(lida.Ide.dEmi, original.Ide.dEmi);
  EXPECT_EQ(lida.Det.Count(), original.Det.Count());
  // Indexes 0 to 7 are the sample items and the rare ones follow. This item and the next carry
  // codes shared with other situations, so the reader has to recognise them by more than the code.
  EXPECT_EQ(lida.Det[8].Imposto.ICMS.CST, TnfCSTIcms::cstPart10);
  EXPECT_EQ(lida.Det[9].Imposto.ICMS.CST, TnfCSTIcms::cstRep41);
  EXPECT_EQ(lida.Det[7].Imposto.ICMS.CST, TnfCSTIcms::cst90);
  EXPECT_EQ(lida.Det[0].Prod.qCom, C("3"));
  // Would fail if the unit price passed through Currency, whose four decimals would leave 33.3333.
  EXPECT_DOUBLE_EQ(lida.Det[0].Prod.vUnCom, 33.333333);
  EXPECT_EQ(lida.Det[8].infAdProd, "Lote < 2026 & \"especial\"");
  EXPECT_EQ(lida.pag[1].tBand, TnfBandeiraCartao::bcElo);
  // The bank slip has no brand in the XML and must read back as the none value, not as the first
  // brand of the enum.
  EXPECT_EQ(static_cast<int>(lida.pag[0].tBand), 255);
  EXPECT_EQ(lida.Cobr.Dup[1].dVenc, base::EncodeDate(2026, 5, 10));
  EXPECT_EQ(lida.procNFe.cStat, 100);
  EXPECT_EQ(lida.procNFe.Versao, "4.00");
  // AssinaturaDeMentira does not set the URI; the value read back comes from the written XML and
  // must point at the document's own ID.
  EXPECT_EQ(lida.signature.URI, QStringLiteral("#") + original.infNFe.ID);
  EXPECT_EQ(lida.signature.DigestValue, original.signature.DigestValue);
}

TEST(NFeR, MalformedInputNamesTheFault) {
  TNFe valida;
  valida.infNFe.Versao = 4.00;
  exemplo::PreencherNFe(valida, Regime::Normal, 1);
  const QString xml = escrever(valida);
  // Works on a copy, so each case starts from the same valid XML. If the searched text does not
  // occur, nothing is replaced, the document is accepted and the loop reports a failure, so a case
  // that has gone stale does not pass unnoticed.
  auto trocar = [&](const char *de, const char *para) {
    return QString(xml).replace(QString::fromUtf8(de), QString::fromUtf8(para));
  };
  struct Caso {
    QString texto;
    const char *trechoDaMensagem;
  };
  // Runs from input that is not XML, through a wrong root and a missing group, to single bad
  // values and broken structure. The values are ones a lenient parser might let through: 3e2 as
  // 300, a decimal comma, month 13, a day-first date. The last two cases are well-formed nesting
  // that is too deep and entities that multiply when expanded.
  const Caso casos[] = {
      {QString(), "XML inválido"},
      {QStringLiteral("<NFe"), "XML inválido"},
      {QStringLiteral("<outro/>"), "Grupo <NFe> não encontrado"},
      {QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"), "Grupo <infNFe>"},
      {trocar("<vProd>100.00</vProd>", "<vProd>100,00</vProd>"), "<vProd>: \"100,00\""},
      {trocar("<qCom>3.0000</qCom>", "<qCom>3e2</qCom>"), "<qCom>"},
      {trocar("<nNF>1234</nNF>", "<nNF>12x</nNF>"), "<nNF>"},
      {trocar("<dhEmi>2026-03-10T", "<dhEmi>2026-13-10T"), "<dhEmi>"},
      {trocar("-03:00</dhEmi>", "*03:00</dhEmi>"), "<dhEmi>"},
      {trocar("<tpNF>1</tpNF>", "<tpNF>7</tpNF>"), "<tpNF>: \"7\""},
      {trocar("<dVenc>2026-04-10</dVenc>", "<dVenc>10/04/2026</dVenc>"), "<dVenc>"},
      {trocar("<det nItem=\"1\">", "<det nItem=\"um\">"), "<det nItem>"},
      {trocar("versao=\"4.00\" Id", "versao=\"quatro\" Id"), "<infNFe versao>"},
      {trocar("</emit>", ""), "XML inválido"},
      {QString(200, QLatin1Char('<')), "XML inválido"},
      {QStringLiteral("<a>").repeated(100) + QStringLiteral("</a>").repeated(100), "aninhamento"},
      {QStringLiteral(
           "<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">"
           "<!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">"
           "<!ENTITY z \"&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;\">]>"
           "<NFe>&z;&z;&z;&z;&z;&z;&z;&z;&z;&z;</NFe>"),
       "XML inválido"},
  };
  for (const Caso &c : casos) {
    TNFe nfe;
    // A marker set before the read. It survives a refusal only if SetXMLString leaves the document
    // alone until the whole input has been accepted.
    nfe.Ide.natOp = QStringLiteral("intacto");
    try {
      nfe.SetXMLString(c.texto);
      // Reached when nothing was thrown. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted: " << c.texto.left(120).toStdString();
    } catch (const base::EDFeException &e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.trechoDaMensagem)))
          << e.message().toStdString() << " / expected " << c.trechoDaMensagem;
    }
    EXPECT_EQ(nfe.Ide.natOp, "intacto") << "a failed read leaves the document as it was";
  }
}

// Truncated and damaged copies of a real document: each one is either read or refused with the
// engine's exception, never anything worse.
TEST(NFeR, DamagedDocumentsNeverCrashTheReader) {
  TNFe valida;
  valida.infNFe.Versao = 4.00;
  exemplo::PreencherNFe(valida, Regime::Normal, 3);
  AcrescentarGruposRaros(valida);
  const QString xml = escrever(valida);
  // The fixed seed makes a failure repeatable. Each draw depends on those before it, so changing
  // the loop changes all later samples.
  QRandomGenerator aleatorio(20260310);
  int recusadas = 0;
  for (int i = 0; i < 600; ++i) {
    QString copia = xml;
    if (i % 2 == 0) {
      // bounded stays below its argument, so at least the last character is always cut off, and
      // the copy may even be empty.
      copia.truncate(aleatorio.bounded(static_cast<int>(xml.size())));
    } else {
      // Overwrites three positions with printable ASCII. A hit inside a free text can leave a
      // valid document, so these copies may be either read or refused.
      for (int j = 0; j < 3; ++j)
        copia[aleatorio.bounded(static_cast<int>(copia.size()))] =
            QChar(static_cast<char16_t>(aleatorio.bounded(32, 127)));
    }
    TNFe nfe;
    try {
      nfe.SetXMLString(copia);
    } catch (const base::EDFeException &) {
      ++recusadas;
    }
  }
  // Half of the 600 copies are truncated, and a cut document lacks its closing tag, which accounts
  // for 300 refusals. Asking for more than 300 means that at least one overwritten copy must be
  // refused too.
  EXPECT_GT(recusadas, 300);
}

} // namespace
} // namespace tarvio::nfe_engine
