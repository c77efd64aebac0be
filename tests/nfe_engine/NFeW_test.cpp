/*
 * Pins the XML text that TNFeW produces, mostly by comparing exact fragments, together with its
 * alerts and the values it writes back into the document. Most cases take the sample from
 * documento(), change a few fields, run escrever() and look at the whole text or at one element
 * cut out by trecho(). Because a run can change the document it was given, some tests inspect nfe
 * afterwards or run the same document twice. The last two cases cover the time zone offsets that
 * end up in the date fields.
 */
#include "NFeExemplo.h"

#include "base/Exception.h"
#include "nfe_engine/NFeW.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

using base::Currency;
using exemplo::C;
using exemplo::Regime;

// The 44 digits are 35 (state), 2603 (year and month), 12345678000195 (CNPJ), 55 (model), 001
// (series), 000001234 (number), 1 (emission type), 12345679 (numeric code) and 4 (check digit).
const QString kChaveDoExemplo = QStringLiteral("35260312345678000195550010000012341123456794");

// The document of the layout's worked key example: numeric code 12345679, key ending in 4.
TNFe documento(Regime regime = Regime::Normal, int itens = 1) {
  TNFe nfe;
  nfe.infNFe.Versao = 4.00;
  exemplo::PreencherNFe(nfe, regime, itens);
  // Fixed so that the key and the expected fragments repeat; with zero here the writer would draw
  // a code of its own.
  nfe.Ide.cNF = 12345679;
  nfe.Ide.tpImp = TnfTipoImpressao::tiRetrato;
  return nfe;
}

// Outcome of one run, kept apart from the writer, which is local to escrever(). semAlertas is what
// GerarXml returned, and it is false when alertas has something to say.
struct Escrita {
  QString xml;
  QStringList alertas;
  bool semAlertas = false;
};

// Runs the writer once over the caller's document, not over a copy: the ID, the check digit, a
// drawn numeric code and defaults such as SEM GTIN remain in nfe after the call.
Escrita escrever(TNFe &nfe, TForcarGeracaoTag forcar938 = TForcarGeracaoTag::fgtNunca) {
  TNFeW w(nfe);
  // A manual offset keeps the dates independent of the machine's own zone, so the -03:00 in the
  // expected texts holds wherever the tests run.
  w.TimeZoneConf.ModoDeteccao = TTimeZoneModo::tzManual;
  w.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
  w.Opcoes.ForcarGerarTagRejeicao938 = forcar938;
  Escrita e;
  e.semAlertas = w.GerarXml();
  e.xml = w.Gerador.ArquivoFormatoXML;
  e.alertas = w.Gerador.ListaDeAlertas;
  return e;
}

// The first `<tag>...</tag>` (or `<tag .../>`) of the text.
QString trecho(const QString &xml, const QString &tag) {
  // The closing bracket is part of the search, so only a start tag without attributes matches.
  // When there is none, the result is an empty string.
  const qsizetype inicio = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
  if (inicio < 0)
    return {};
  const QString fim = QStringLiteral("</") + tag + QLatin1Char('>');
  // The slice ends at the first end tag of exactly this name after the start. Asking for ICMS
  // therefore runs past the end of ICMS00, since the bracket must follow the name directly.
  return xml.mid(inicio, xml.indexOf(fim, inicio) + fim.size() - inicio);
}

TEST(NFeW, WritesTheAccessKeyIdAndCheckDigit) {
  TNFe nfe = documento();
  const Escrita e = escrever(nfe);
  EXPECT_TRUE(e.semAlertas) << e.alertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe") + kChaveDoExemplo);
  // The check digit is modulo 11 with weights 2 to 9 repeated from the right: the first 43 digits
  // add up to 667, which leaves 7, and 11 - 7 = 4.
  EXPECT_EQ(nfe.Ide.cDV, 4);
  EXPECT_EQ(nfe.Ide.cNF, 12345679);
  EXPECT_TRUE(e.xml.startsWith(
      QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                     "Id=\"NFe35260312345678000195550010000012341123456794\"><ide>")));
  EXPECT_FALSE(e.xml.contains(QLatin1Char('\n')));
}

// Expected bytes written by hand from the layout's element list for this document.
TEST(NFeW, IdeGroupGolden) {
  TNFe nfe = documento();
  // cDV is in the expected text although no test code sets it, so the key has to be computed
  // before the ide group is written. The dates carry the offset fixed in escrever().
  EXPECT_EQ(trecho(escrever(nfe).xml, QStringLiteral("ide")),
            "<ide><cUF>35</cUF><cNF>12345679</cNF><natOp>VENDA DE MERCADORIA ADQUIRIDA DE "
            "TERCEIROS</natOp><mod>55</mod><serie>1</serie><nNF>1234</nNF><dhEmi>2026-03-10T14:30:"
            "05-03:00</dhEmi><dhSaiEnt>2026-03-10T14:30:05-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>2"
            "</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>4</cDV><tpAmb>"
            "2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>9</indPres><indIntermed>0</"
            "indIntermed><procEmi>0</procEmi><verProc>8</verProc></ide>");
}

TEST(NFeW, EmitGroupGolden) {
  TNFe nfe = documento();
  // The comparison covers element order as well as values, and the CEP has to keep its leading
  // zero.
  EXPECT_EQ(trecho(escrever(nfe).xml, QStringLiteral("emit")),
            "<emit><CNPJ>12345678000195</CNPJ><xNome>Comercio de Ferragens Tarvio Ltda</xNome>"
            "<xFant>Tarvio Ferragens</xFant><enderEmit><xLgr>Rua das Industrias</xLgr><nro>1500"
            "</nro><xCpl>Galpao 2</xCpl><xBairro>Jardim Sao Paulo</xBairro><cMun>3550308</cMun>"
            "<xMun>Sao Paulo</xMun><UF>SP</UF><CEP>02045000</CEP><cPais>1058</cPais><xPais>BRASIL"
            "</xPais><fone>1133334444</fone></enderEmit><IE>110042490114</IE><IM>12345678</IM>"
            "<CRT>3</CRT></emit>");
}

TEST(NFeW, DrawnCodeIsKeptSoTheKeyRepeats) {
  TNFe nfe = documento();
  // Zero means that no code has been chosen yet. The run draws one and stores it in the document,
  // and the second run must reuse it; a new draw each time would give one document several keys.
  nfe.Ide.cNF = 0;
  escrever(nfe);
  const QString primeira = nfe.infNFe.ID;
  EXPECT_NE(nfe.Ide.cNF, 0);
  EXPECT_NE(nfe.Ide.cNF, nfe.Ide.nNF);
  // Before the numeric code come the 3 letters of the NFe prefix and 35 key digits (2 + 4 + 14 + 2
  // + 3 + 9 + 1). The code fills 8 places, so a small number needs leading zeros to compare equal.
  EXPECT_EQ(primeira.mid(3 + 35, 8),
            QStringLiteral("%1").arg(nfe.Ide.cNF, 8, 10, QLatin1Char('0')));
  escrever(nfe);
  EXPECT_EQ(nfe.infNFe.ID, primeira);
}

TEST(NFeW, InvalidStateCodeAlertLine) {
  TNFe nfe = documento();
  nfe.Ide.cUF = 99;
  const Escrita e = escrever(nfe);
  EXPECT_FALSE(e.semAlertas);
  // On a string list, contains compares whole entries, so this pins the complete alert line and
  // not just a part of it.
  EXPECT_TRUE(e.alertas.contains(
      QStringLiteral("TAG:<ide> ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido.")))
      << e.alertas.join(QLatin1Char('\n')).toStdString();
}

TEST(NFeW, HomologationRecipientNameAndMissingGtin) {
  TNFe nfe = documento();
  // Both GTIN fields are emptied to show that the writer fills the default in the document as well
  // as in the text.
  nfe.Det[0].Prod.cEAN.clear();
  nfe.Det[0].Prod.cEANTrib.clear();
  const QString xml = escrever(nfe).xml;
  EXPECT_TRUE(xml.contains(
      QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")));
  EXPECT_EQ(nfe.Det[0].Prod.cEAN, "SEM GTIN") << "set in the document";
  EXPECT_TRUE(xml.contains(QStringLiteral("<cEAN>SEM GTIN</cEAN>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<cEANTrib>SEM GTIN</cEANTrib>")));

  // The homologation run must replace the recipient's name in the text only: the same document,
  // switched to production, still has its real name. That name also shows the escaping of the
  // ampersand and the quotes.
  nfe.Ide.tpAmb = TnfTipoAmbiente::taProducao;
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("<xNome>Construtora Baiana &amp; Filhos &quot;Ltda&quot;</xNome>")));
}

TEST(NFeW, UntouchedIcmsUnderNormalRegime) {
  TNFe nfe = documento();
  // A default-constructed TICMS stands for a group that nobody filled. Under the normal regime it
  // comes out as CST 00 with zero amounts and not as a missing element.
  nfe.Det[0].Imposto.ICMS = TICMS();
  EXPECT_EQ(trecho(escrever(nfe).xml, QStringLiteral("ICMS")),
            "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>0</modBC><vBC>0.00</vBC><pICMS>0.0000"
            "</pICMS><vICMS>0.00</vICMS></ICMS00></ICMS>");
}

TEST(NFeW, PovertyFundOfCst00OnlyWhenSet) {
  TNFe nfe = documento();
  TICMS &i = nfe.Det[0].Imposto.ICMS;
  i.pFCP = Currency();
  i.vFCP = Currency();
  // Only the ICMS element is searched, because the totals group of the layout has FCP elements of
  // its own.
  EXPECT_FALSE(trecho(escrever(nfe).xml, QStringLiteral("ICMS")).contains(QStringLiteral("FCP")));
  i.pFCP = C("2");
  i.vFCP = C("1.8");
  // Rates take four decimal places and amounts two, so 2 is written as 2.0000 and 1.8 as 1.80.
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<vICMS>16.20</vICMS><pFCP>2.0000</pFCP>"
                                                        "<vFCP>1.80</vFCP></ICMS00>")));
}

// Several enum values share one written code: cst10 and cstPart10 both give CST 10, yet one
// belongs in ICMS10 and the other in ICMSPart. The subgroup must be chosen by the enum value,
// since the code alone cannot tell them apart.
TEST(NFeW, SharedCodesAreToldApartByValue) {
  struct Caso {
    TnfCSTIcms cst;
    const char *subgrupo;
  };
  // Code 41 has no element named after it: cst41 goes into ICMS40 and cstRep41 into ICMSST. The
  // last entry has no subgroup at all and leaves an empty ICMS element.
  const Caso casos[] = {{TnfCSTIcms::cst10, "<ICMS10><orig>0</orig><CST>10</CST>"},
                        {TnfCSTIcms::cstPart10, "<ICMSPart><orig>0</orig><CST>10</CST>"},
                        {TnfCSTIcms::cst41, "<ICMS40><orig>0</orig><CST>41</CST>"},
                        {TnfCSTIcms::cstRep41, "<ICMSST><orig>0</orig><CST>41</CST>"},
                        {TnfCSTIcms::cst90, "<ICMS90><orig>0</orig><CST>90</CST>"},
                        {TnfCSTIcms::cstPart90, "<ICMSPart><orig>0</orig><CST>90</CST>"},
                        {TnfCSTIcms::cstICMSOutraUF, "<ICMS></ICMS>"}};
  for (const Caso &c : casos) {
    // A new document for each case, since a run may leave values behind in the one it was given.
    TNFe nfe = documento();
    nfe.Det[0].Imposto.ICMS.CST = c.cst;
    EXPECT_TRUE(escrever(nfe).xml.contains(QLatin1String(c.subgrupo))) << c.subgrupo;
  }
}

TEST(NFeW, IndTotWritesItsCode) {
  TNFe nfe = documento();
  nfe.Det[0].Prod.IndTot = TnfIndicadorTotal::itNaoSomaTotalNFe;
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<indTot>0</indTot>")));
}

TEST(NFeW, Option938ForcesWithheldElementsOfCsosn500) {
  TNFe nfe = documento(Regime::Simples);
  nfe.Det[0].Imposto.ICMS = TICMS();
  nfe.Det[0].Imposto.ICMS.CSOSN = TnfCSOSNIcms::csosn500;
  // The withheld amounts are all zero here, so it is the option alone that brings these elements
  // out. Without it the group stops after CSOSN, as the next expectation shows.
  EXPECT_EQ(trecho(escrever(nfe, TForcarGeracaoTag::fgtSempre).xml, QStringLiteral("ICMS")),
            "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>0.00</vBCSTRet><pST>0.0000"
            "</pST><vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMSSN500>"
            "</ICMS>");
  EXPECT_EQ(
      trecho(escrever(nfe, TForcarGeracaoTag::fgtSomenteProducao).xml, QStringLiteral("ICMS")),
      "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500></ICMS>")
      << "homologation document, production-only option";
}

TEST(NFeW, ForeignRecipient) {
  TNFe nfe = documento();
  // With no CNPJ or CPF left, the foreign identifier takes their place as the first element of
  // dest.
  nfe.Dest.CNPJCPF.clear();
  nfe.Dest.idEstrangeiro = QStringLiteral("AR2034567");
  // A country other than 1058 (Brazil) makes the writer put in the fixed foreign municipality,
  // name and state, which this test does not set itself.
  nfe.Dest.EnderDest.cPais = 639;
  nfe.Dest.EnderDest.xPais = QStringLiteral("ARGENTINA");
  const QString dest = trecho(escrever(nfe).xml, QStringLiteral("dest"));
  EXPECT_TRUE(dest.startsWith(QStringLiteral("<dest><idEstrangeiro>AR2034567</idEstrangeiro>")));
  EXPECT_TRUE(
      dest.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));
  EXPECT_TRUE(dest.contains(QStringLiteral("<cPais>639</cPais>")));
  EXPECT_TRUE(trecho(escrever(nfe).xml, QStringLiteral("entrega"))
                  .contains(QStringLiteral("<cMun>2919207</cMun><xMun>Lauro de Freitas</xMun>")))
      << "a delivery place without a country stays in Brazil";
}

TEST(NFeW, BillingGroupOnlyWhenFilled) {
  TNFe nfe = documento();
  nfe.Cobr = TCobr();
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<cobr>")));
  TDupCollectionItem &dup = nfe.Cobr.Dup.New();
  dup.nDup = QStringLiteral("001");
  dup.dVenc = base::EncodeDate(2026, 4, 10);
  dup.vDup = C("50");
  // Only an instalment was filled, so cobr holds dup alone, with no empty invoice element in front
  // of it.
  EXPECT_EQ(trecho(escrever(nfe).xml, QStringLiteral("cobr")),
            "<cobr><dup><nDup>001</nDup><dVenc>2026-04-10</dVenc><vDup>50.00</vDup></dup></cobr>");
}

TEST(NFeW, IpiOmittedOrNonTaxed) {
  TNFe nfe = documento();
  // A reference into the document: the assignments below act on nfe, and the default that the
  // writer stores in cEnq can be read back through it.
  TIPI &ipi = nfe.Det[0].Imposto.IPI;
  ipi = TIPI();
  // An untouched IPI writes nothing at all, unlike an untouched ICMS, which still gives a group of
  // zeros.
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<IPI>")));
  // 53 is a non-taxed code, so the group is IPINT with the CST alone. The empty cEnq becomes 999.
  ipi.CST = TnfCstIpi::ipi53;
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>")));
  EXPECT_EQ(ipi.cEnq, "999");
  // 50 is a taxed code and moves the same item to IPITrib with its amounts: 10 percent of 100.00
  // is 10.00.
  ipi.CST = TnfCstIpi::ipi50;
  ipi.vBC = C("100");
  ipi.pIPI = C("10");
  ipi.vIPI = C("10");
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
                     "</IPITrib>")));
}

TEST(NFeW, ProtocolWrapsTheDocument) {
  TNFe nfe = documento();
  // Filling the protocol changes the root: NFe becomes the first child of nfeProc and protNFe
  // follows it. cMsg and xMsg stay unset for the first run and must then leave no trace in
  // infProt.
  TProcNFe &p = nfe.procNFe;
  p.tpAmb = TnfTipoAmbiente::taHomologacao;
  p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
  p.chNFe = kChaveDoExemplo;
  p.dhRecbto = base::EncodeDateTime(2026, 3, 10, 14, 31, 0);
  p.nProt = QStringLiteral("135260000000001");
  p.digVal = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhM=");
  p.cStat = 100;
  p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
  const QString xml = escrever(nfe).xml;
  EXPECT_TRUE(xml.startsWith(QStringLiteral(
      "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe ")));
  EXPECT_TRUE(xml.endsWith(
      QStringLiteral("</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_"
                     "PL009_V4</verAplic><chNFe>35260312345678000195550010000012341123456794</chNF"
                     "e><dhRecbto>2026-03-10T14:31:00-03:00</dhRecbto><nProt>135260000000001</nProt"
                     "><digVal>AAECAwQFBgcICQoLDA0ODxAREhM=</digVal><cStat>100</cStat><xMotivo>Auto"
                     "rizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")));
  p.cMsg = 200;
  p.xMsg = QStringLiteral("Mensagem da SEFAZ");
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("</xMotivo><cMsg>200</cMsg><xMsg>Mensagem da SEFAZ</xMsg></infProt>")));
}

TEST(NFeW, SignatureSkeletonUsesStartAndEndTags) {
  TNFe nfe = documento();
  // Built here and not through escrever(), which has no parameter for the signature option; the
  // same writer also serves the second run.
  TNFeW w(nfe);
  w.Opcoes.GerarTagAssinatura = TGerarTagAssinatura::taSempre;
  w.GerarXml();
  // The Reference URI is a hash sign plus the ID computed in this same run. Elements that wait for
  // content get a start and an end tag, while those made of attributes only, such as Transform,
  // are closed in place.
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.endsWith(QStringLiteral(
      "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-"
      "20010315\"/><SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rs"
      "a-sha1\"/><Reference URI=\"#NFe35260312345678000195550010000012341123456794\">"
      "<Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#envelope"
      "d-signature\"/><Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-"
      "20010315\"/></Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/"
      "xmldsig#sha1\"/><DigestValue></DigestValue></Reference></SignedInfo><Signatur"
      "eValue></SignatureValue><KeyInfo><X509Data><X509Certificate></X509Certificate"
      "></X509Data></KeyInfo></Signature></NFe>")));

  // The document holds no signature values, so this option drops the whole element, and nothing of
  // the previous run's text may remain.
  w.Opcoes.GerarTagAssinatura = TGerarTagAssinatura::taSomenteSeAssinada;
  w.GerarXml();
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<Signature")));
}

TEST(NFeW, RegeneratingRepeatsTheBytesAndHoldsNoState) {
  TNFe nfe = documento(Regime::Normal, 3);
  exemplo::AssinaturaDeMentira(nfe);
  TNFeW w(nfe);
  w.GerarXml();
  const QString primeira = w.Gerador.ArquivoFormatoXML;
  // This path list belongs to the signature's own generator, which lives in the document and
  // outlasts a run. If each run added to it, state would pile up there even while the text stayed
  // equal.
  const qsizetype caminho = nfe.signature.Gerador.TagNivel.size();
  w.GerarXml();
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML, primeira);
  EXPECT_EQ(nfe.signature.Gerador.TagNivel.size(), caminho);
}

// hashCSRT: Base64 of SHA-1 over the CSRT followed by the key (value computed outside the engine).
TEST(NFeW, TechnicalResponsibleSecurityCode) {
  TNFe nfe = documento();
  TNFeW w(nfe);
  w.IdCSRT = 1;
  w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  w.GerarXml();
  // An IdCSRT of 1 is written with two digits. The hash covers the access key, so the expected
  // value holds only as long as documento() gives the same key.
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(
      QStringLiteral("<fone>1140028922</fone><idCSRT>01</idCSRT><hashCSRT>7HG6oQWuEv+M7MoRbORH5pwF"
                     "CI8=</hashCSRT></infRespTec>")));
}

// A code typed with punctuation is written in digits and checked as written; a pre-2.00 layout
// writes unit values with four places.
TEST(NFeW, CodesAreWrittenInDigitsAndCheckedAsWritten) {
  TNFe nfe = documento();
  TProd &p = nfe.Det[0].Prod;
  p.CEST = QStringLiteral("10.035.00");
  p.CFOP = QStringLiteral("6.102");
  nfe.Transp.retTransp.vServ = C("20");
  nfe.Transp.retTransp.CFOP = QStringLiteral("5.353");
  nfe.Transp.retTransp.cMunFG = 3550308;
  // This is the sample key with dots, which are dropped before the check digit is tested. The next
  // reference is the same key ending in 0 where 4 is right, and it must raise the only alert.
  nfe.Ide.NFref.New().refNFe =
      QStringLiteral("3526.0312.3456.7800.0195.5500.1000.0012.3411.2345.6794");
  nfe.Ide.NFref.New().refNFe = QStringLiteral("35260312345678000195550010000012341123456790");
  Escrita e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<CEST>1003500</CEST>")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<CFOP>6102</CFOP>")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<CFOP>5353</CFOP><cMunFG>3550308</cMunFG>")));
  EXPECT_TRUE(
      e.xml.contains(QStringLiteral("<refNFe>") + kChaveDoExemplo + QStringLiteral("</refNFe>")));
  // Stops the test here on a mismatch, because the next check reads the first entry. A count of
  // one also shows that the dotted codes raise no alert.
  ASSERT_EQ(e.alertas.size(), 1) << e.alertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(e.alertas[0].contains(
      QStringLiteral("ID:B13/refNFe(Chave de acesso da NF-e referenciada) - Conteúdo inválido")));

  TNFe antiga = documento();
  antiga.infNFe.Versao = 1.10;
  antiga.Det[0].Prod.vUnCom = 33.333333;
  e = escrever(antiga);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<vUnCom>33.3333</vUnCom>")));
}

TEST(NFeW, OccurrenceLimitsRaiseAlerts) {
  TNFe nfe = documento();
  // One more than the ten allowed. Repeating one CNPJ is enough, since it is the count that raises
  // the alert.
  for (int i = 0; i < 11; ++i)
    nfe.autXML.New().CNPJCPF = QStringLiteral("11222333000181");
  const Escrita e = escrever(nfe);
  EXPECT_TRUE(e.alertas.contains(QStringLiteral(
      "TAG: ID:G50/autXML(Autorização para obter XML) - Número de ocorrências maior que o máximo "
      "permitido - Máximo 10.")))
      << e.alertas.join(QLatin1Char('\n')).toStdString();
}

TEST(TimeZoneConf, OffsetModes) {
  TTimeZoneConf tz;
  tz.ModoDeteccao = TTimeZoneModo::tzPorUF;
  EXPECT_EQ(tz.Offset(0, QStringLiteral("AM")), "-04:00");
  EXPECT_EQ(tz.Offset(0, QStringLiteral("AC")), "-05:00");
  EXPECT_EQ(tz.Offset(0, QStringLiteral("SP")), "-03:00");
  tz.ModoDeteccao = TTimeZoneModo::tzSistema;
  const base::TDateTime momento = base::EncodeDateTime(2026, 7, 1, 12, 0, 0);
  // The expected offset comes from Qt for the same moment, so the check holds in whatever zone the
  // machine is set to.
  const int segundos = base::toQDateTime(momento).offsetFromUtc();
  // The sign is written separately and the digits come from the absolute value, or a minus would
  // appear again in hours and minutes. For -12600 seconds: minus, 12600 / 3600 = 3, 12600 / 60 %
  // 60 = 30, giving -03:30.
  const QString esperado = QStringLiteral("%1%2:%3")
                               .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                               .arg(std::abs(segundos) / 3600, 2, 10, QLatin1Char('0'))
                               .arg(std::abs(segundos) / 60 % 60, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(tz.Offset(momento, QStringLiteral("SP")), esperado);
  EXPECT_EQ(DataHoraComFuso(momento, QStringLiteral("-03:00")), "2026-07-01T12:00:00-03:00");
  // A zero date counts as not set and gives an empty text.
  EXPECT_EQ(DataHoraComFuso(0, QStringLiteral("-03:00")), QString());
}

TEST(TimeZoneConf, FixedOffsetIsValidatedOnAssignment) {
  struct Caso {
    const char *valor;
    const char *mensagem;
  };
  // Each value breaks one rule: five characters, no sign, a dot where the colon belongs, and hours
  // one step below -11 and one step above +14.
  const Caso casos[] = {{"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
                        {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
                        {"-03.00", "Quarto caractere deve ser \":\". Ex: -03:00"},
                        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"}};
  for (const Caso &c : casos) {
    TTimeZoneConf tz;
    try {
      tz.setTimeZoneStr(QLatin1String(c.valor));
      // Reached only when the assignment did not throw; otherwise an accepted bad value would pass
      // unnoticed.
      ADD_FAILURE() << c.valor;
    } catch (const base::EDFeException &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
    }
  }
  TTimeZoneConf tz;
  // The upper limit itself is accepted.
  tz.setTimeZoneStr(QStringLiteral("+14:00"));
  EXPECT_EQ(tz.TimeZoneStr(), "+14:00");
}

} // namespace
} // namespace tarvio::nfe_engine
