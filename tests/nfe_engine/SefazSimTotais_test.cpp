// The business rules on values that the SEFAZ test double applies after the schema and the
// signature, as the authorities publish them for layout 4.00: each case alters one document,
// signs it again and expects the first rule it breaks, with the authority's code and text.
#include "SefazSimClient.h"

#include <map>
#include <vector>

using tarvio::testing::SampleNFe;
using tarvio::testing::SefazSimProcess;

namespace {

// Three items that use every value the totals add up: item 1 (ICMS 10) with FCP, ST, FCP-ST,
// freight, insurance, discount, other costs, IPI, II and returned IPI; item 2 (ICMS 40) with a
// relief deducted from the total (indDeduzDeson 1); item 3 (ICMS 60) with FCP-ST withheld
// before and indTot 0, so its vProd stays out of the total. qCom × vUnCom of item 1 is
// 9,9999999999.
//   vNF = 20,00 − 1,00 − 2,00 + 0,90 + 0,10 + 1,50 + 0,50 + 0,25 + 0,60 + 0,50 + 0,30 = 21,65
const QString pisCofins = QStringLiteral(
    "<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS>"
    "<COFINS><COFINSAliq><CST>01</CST><vBC>10.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.76"
    "</vCOFINS></COFINSAliq></COFINS>");

// The quantity and unit price fill both the commercial and the taxable fields. The extra elements
// go between vUnTrib and indTot, where the layout's fixed sequence expects freight, insurance,
// discount and other costs. The first arg fills %1 in both places, the second fills %2 to %5 in
// one pass, and %6 is left for indTot.
QString prod(int n, const char *q, const char *vUn, const char *vProd, const QString &extra,
             int indTot) {
  return QStringLiteral("<prod><cProd>P%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %1</xProd>"
                        "<NCM>84713012</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>%2</qCom>"
                        "<vUnCom>%3</vUnCom><vProd>%4</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>"
                        "UN</uTrib><qTrib>%2</qTrib><vUnTrib>%3</vUnTrib>%5<indTot>%6</indTot>"
                        "</prod>")
      .arg(n)
      .arg(q, vUn, vProd, extra)
      .arg(indTot);
}

// Joined at start-up from pisCofins, which must stay defined above it: objects in one source file
// are initialised in order of definition.
const QString items =
    "<det nItem=\"1\">" +
    prod(1, "3.0000", "3.3333333333", "10.00",
         "<vFrete>1.50</vFrete><vSeg>0.50</vSeg><vDesc>1.00</vDesc><vOutro>0.25</vOutro>", 1) +
    "<imposto><ICMS><ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>"
    "18.00</pICMS><vICMS>1.80</vICMS><vBCFCP>10.00</vBCFCP><pFCP>2.00</pFCP><vFCP>0.20</vFCP>"
    "<modBCST>4</modBCST><vBCST>15.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>0.90</vICMSST>"
    "<vBCFCPST>15.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>0.10</vFCPST></ICMS10></ICMS><IPI>"
    "<cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>10.00</vBC><pIPI>5.00</pIPI><vIPI>0.50</vIPI>"
    "</IPITrib></IPI><II><vBC>10.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.60</vII><vIOF>0.00"
    "</vIOF></II>" +
    pisCofins +
    "</imposto><impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>0.30</vIPIDevol></IPI>"
    "</impostoDevol></det><det nItem=\"2\">" +
    prod(2, "2.0000", "5.0000000000", "10.00", {}, 1) +
    "<imposto><ICMS><ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>2.00</vICMSDeson>"
    "<motDesICMS>9</motDesICMS><indDeduzDeson>1</indDeduzDeson></ICMS40></ICMS>" +
    pisCofins + "</imposto></det><det nItem=\"3\">" +
    prod(3, "1.0000", "7.0000000000", "7.00", {}, 0) +
    "<imposto><ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>20.00</vBCSTRet><pST>18.00"
    "</pST><vICMSSTRet>3.60</vICMSSTRet><vBCFCPSTRet>20.00</vBCFCPSTRet><pFCPSTRet>2.00"
    "</pFCPSTRet><vFCPSTRet>0.40</vFCPSTRet></ICMS60></ICMS>" +
    pisCofins + "</imposto></det>";

// Sums of the items above, so a changed item needs its total changed too. PIS and COFINS count all
// three items, 3 × 0.17 = 0.51 and 3 × 0.76 = 2.28, although item 3 stays out of vProd, which is
// 10.00 + 10.00 = 20.00. The vBC here is the ICMS base of item 1 alone; the equal vBC values of
// IPI, II, PIS and COFINS do not add to it.
const QString totals = QStringLiteral(
    "<total><ICMSTot><vBC>10.00</vBC><vICMS>1.80</vICMS><vICMSDeson>2.00</vICMSDeson><vFCP>0.20"
    "</vFCP><vBCST>15.00</vBCST><vST>0.90</vST><vFCPST>0.10</vFCPST><vFCPSTRet>0.40</vFCPSTRet>"
    "<vProd>20.00</vProd><vFrete>1.50</vFrete><vSeg>0.50</vSeg><vDesc>1.00</vDesc><vII>0.60"
    "</vII><vIPI>0.50</vIPI><vIPIDevol>0.30</vIPIDevol><vPIS>0.51</vPIS><vCOFINS>2.28</vCOFINS>"
    "<vOutro>0.25</vOutro><vNF>21.65</vNF></ICMSTot></total>");

// The payments come to 20.00 + 2.00 = 22.00, which is 0.35 more than the vNF of 21.65; vTroco
// carries exactly that difference.
const QString payments = QStringLiteral("<detPag><tPag>01</tPag><vPag>20.00</vPag></detPag>"
                                        "<detPag><tPag>15</tPag><vPag>2.00</vPag></detPag>"
                                        "<vTroco>0.35</vTroco>");

// The sample document with the items, totals and payments above. Each case gets an issuer CNPJ
// of its own, hence an access key of its own, so that no case is a duplicate of another.
SampleNFe amostra(int caso) {
  // The case number is padded to six digits after the fixed eight, giving 14 in all: case 1
  // becomes 11222333000001.
  return {.cnpjEmitente = QStringLiteral("11222333%1").arg(caso, 6, 10, QLatin1Char('0'))};
}

QString chave(int caso) { return tarvio::testing::sampleAccessKey(amostra(caso)); }

// Splices the parts into the sample: everything before the first item, the new items and totals,
// the sample's text from transp up to pag, the new payments, and the rest from infAdic. The sample
// must hold these four tags in this order. The space in "<det " keeps the search from stopping at
// detPag.
QString documento(int caso) {
  const QString sample = tarvio::testing::sampleNFeXml(amostra(caso));
  const qsizetype det = sample.indexOf("<det ");
  const qsizetype transp = sample.indexOf("<transp>");
  const qsizetype pag = sample.indexOf("<pag>");
  const qsizetype infAdic = sample.indexOf("<infAdic>");
  return sample.left(det) + items + totals + sample.mid(transp, pag - transp) + "<pag>" + payments +
         "</pag>" + sample.mid(infAdic);
}

// Replaces the first `from` after `anchor`.
struct Edit {
  // The anchor picks the place, since tags such as vBC or vProd occur many times in one document.
  // The search runs from the anchor to the end of the document, not just to the end of that item.
  const char *anchor, *from, *to;
};

// Both searches are checked, so an edit whose text no longer occurs in the document is reported
// instead of silently testing something else. The length is counted in bytes while QString counts
// UTF-16 units, so `from` must be plain ASCII.
QString edited(QString xml, const Edit &edit) {
  const qsizetype at = xml.indexOf(QString::fromUtf8(edit.from), xml.indexOf(edit.anchor));
  EXPECT_GE(xml.indexOf(edit.anchor), 0) << edit.anchor;
  EXPECT_GE(at, 0) << edit.from;
  return xml.replace(at, qstrlen(edit.from), QString::fromUtf8(edit.to));
}

// Read with at(), which throws for an unknown key, so a status used in the cases below needs its
// text here.
const std::map<int, QString> motivos = {
    {100, "Autorizado o uso da NF-e"},
    {531, "Rejeição: Total da BC ICMS difere do somatório dos itens"},
    {532, "Rejeição: Total do ICMS difere do somatório dos itens"},
    {533, "Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
    {534, "Rejeição: Total do ICMS-ST difere do somatório dos itens"},
    {535, "Rejeição: Total do Frete difere do somatório dos itens"},
    {536, "Rejeição: Total do Seguro difere do somatório dos itens"},
    {537, "Rejeição: Total do Desconto difere do somatório dos itens"},
    {538, "Rejeição: Total do IPI difere do somatório dos itens"},
    {564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
    {601, "Rejeição: Total do II difere do somatório dos itens"},
    {602, "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
    {603, "Rejeição: Total do COFINS difere do somatório dos itens sujeitos ao ICMS"},
    {604, "Rejeição: Total do vOutro difere do somatório dos itens"},
    {610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
    {629, "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e "
          "Quantidade Comercial"},
    {795, "Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
    {861, "Rejeição: Total do FCP difere do somatório dos itens"},
    {862, "Rejeição: Total do FCP ST difere do somatório dos itens"},
    {863, "Rejeição: Total do FCP ST retido anteriormente difere do somatório dos itens"},
    {864, "Rejeição: Total do IPI devolvido difere do somatório dos itens"},
    {865, "Rejeição: Total dos pagamentos menor que o total da nota"},
    {866, "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o "
          "total da nota"},
    {869, "Rejeição: Valor do troco incorreto"},
};

// The edits run in order, each on the result of the one before. A case without edits sends the
// document as built.
struct Caso {
  const char *what;
  std::vector<Edit> edits;
  int cStat;
};

const char *const item1 = "<det nItem=\"1\">";
const char *const item2 = "<det nItem=\"2\">";
const char *const item3 = "<det nItem=\"3\">";
// Tags such as vICMS and vFrete appear in the items as well as in the totals; this anchor skips
// past the items.
const char *const tot = "<ICMSTot>";

// Most edits move a value by 0.02 because a difference of 0.01 is still accepted. For item 1,
// 10.01 − 9.9999999999 = 0.0100000001 is just over and gives 629, while item 2 at 10.01 against 2
// × 5 is exactly 0.01 off and passes, as does the vProd sum of 20.01 against 20.00. Payments have
// no such margin: 19.64 + 2.00 = 21.64 is short of 21.65 and gives 865. That is why the case with
// vNF 21.66 also lowers vTroco to 0.34. With tPag 90 a vPag of 0.00 is accepted.
const Caso casos[] = {
    {"valid as built", {}, 100},
    {"vProd of item 1 off qCom x vUnCom by 0.0100000001", {{item1, ">10.00<", ">10.01<"}}, 629},
    {"vProd of item 2 off qCom x vUnCom by exactly 0.01", {{item2, ">10.00<", ">10.01<"}}, 100},
    {"an item's rule comes before the totals' rules", {{item1, ">10.00<", ">10.02<"}}, 629},
    {"vBC total", {{tot, "<vBC>10.00<", "<vBC>10.02<"}}, 531},
    {"vBC total within R$ 0,01", {{tot, "<vBC>10.00<", "<vBC>10.01<"}}, 100},
    {"vICMS of an item", {{item1, "<vICMS>1.80<", "<vICMS>1.78<"}}, 532},
    {"vICMSDeson of an item", {{item2, "<vICMSDeson>2.00<", "<vICMSDeson>2.02<"}}, 795},
    {"vFCP total", {{tot, "<vFCP>0.20<", "<vFCP>0.22<"}}, 861},
    {"vBCST of an item", {{item1, "<vBCST>15.00<", "<vBCST>15.02<"}}, 533},
    {"vICMSST of an item against vST", {{item1, "<vICMSST>0.90<", "<vICMSST>0.92<"}}, 534},
    {"vFCPST total", {{tot, "<vFCPST>0.10<", "<vFCPST>0.12<"}}, 862},
    {"vFCPSTRet of an item", {{item3, "<vFCPSTRet>0.40<", "<vFCPSTRet>0.42<"}}, 863},
    {"vProd total", {{tot, "<vProd>20.00<", "<vProd>20.02<"}}, 564},
    {"an item with indTot 1 more", {{item3, "<indTot>0<", "<indTot>1<"}}, 564},
    {"vFrete of an item", {{item1, "<vFrete>1.50<", "<vFrete>1.52<"}}, 535},
    {"vSeg total", {{tot, "<vSeg>0.50<", "<vSeg>0.48<"}}, 536},
    {"vDesc of an item", {{item1, "<vDesc>1.00<", "<vDesc>1.02<"}}, 537},
    {"vII total", {{tot, "<vII>0.60<", "<vII>0.62<"}}, 601},
    {"vIPI of an item", {{item1, "<vIPI>0.50<", "<vIPI>0.52<"}}, 538},
    {"vIPIDevol total", {{tot, "<vIPIDevol>0.30<", "<vIPIDevol>0.32<"}}, 864},
    {"vPIS of an item", {{item2, "<vPIS>0.17<", "<vPIS>0.19<"}}, 602},
    {"vCOFINS total", {{tot, "<vCOFINS>2.28<", "<vCOFINS>2.30<"}}, 603},
    {"vOutro of an item", {{item1, "<vOutro>0.25<", "<vOutro>0.27<"}}, 604},
    {"vNF", {{tot, "<vNF>21.65<", "<vNF>21.67<"}}, 610},
    {"vNF within R$ 0,01",
     {{tot, "<vNF>21.65<", "<vNF>21.66<"}, {"<pag>", "<vTroco>0.35<", "<vTroco>0.34<"}},
     100},
    {"relief not deducted: indDeduzDeson 0",
     {{item2, "<indDeduzDeson>1<", "<indDeduzDeson>0<"}},
     610},
    {"no indDeduzDeson at all: ICMSTot/vICMSDeson deducted",
     {{item2, "<indDeduzDeson>1</indDeduzDeson>", ""}},
     100},
    {"payments short of vNF by R$ 0,01 (no tolerance)",
     {{"<pag>", "<vPag>20.00<", "<vPag>19.64<"}, {"<pag>", "<vTroco>0.35</vTroco>", ""}},
     865},
    {"payments over vNF without vTroco", {{"<pag>", "<vTroco>0.35</vTroco>", ""}}, 866},
    {"vTroco off payments minus vNF by R$ 0,01",
     {{"<pag>", "<vTroco>0.35<", "<vTroco>0.34<"}},
     869},
    {"sem pagamento with vPag 0",
     {{"<pag>", "<detPag><tPag>01</tPag><vPag>20.00</vPag></detPag>", ""},
      {"<pag>", "<tPag>15</tPag><vPag>2.00</vPag>", "<tPag>90</tPag><vPag>0.00</vPag>"},
      {"<pag>", "<vTroco>0.35</vTroco>", ""}},
     100},
};

class SefazSimTotais : public tarvio::testing::SefazSimClient {};

} // namespace

// One batch carries every case (the layout allows 50 NF-e a batch); the protocols come back in
// the batch's order.
TEST_F(SefazSimTotais, AnswersTheFirstBrokenRuleWithItsCodeAndText) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  QString batch;
  int caso = 0;
  for (const Caso &c : casos) {
    // Numbers start at 1, so the case at index i has the key chave(i + 1), which the checks below
    // rely on.
    QString xml = documento(++caso);
    for (const Edit &edit : c.edits)
      xml = edited(xml, edit);
    // Signed after the edits; the other way round the digest would no longer match and the
    // signature would be refused before the rules on values are reached.
    batch += signedXml(xml);
  }
  const QString processed = receipt(sim, field(submit(sim, batch), "nRec"));
  // The piece before the first protNFe holds the batch's own cStat and is dropped. Each remaining
  // piece ends where the next protocol begins, so field reads the values of one NF-e.
  const QStringList protocols = processed.split("<protNFe").mid(1);
  // Fatal, because the loop uses each protocol's position as an index into the cases.
  ASSERT_EQ(protocols.size(), std::size(casos)) << processed.toStdString();
  for (caso = 0; caso < protocols.size(); ++caso) {
    const Caso &c = casos[caso];
    const QString &protocol = protocols[caso];
    // Comparing the key shows that the protocol belongs to this case, and so that the batch's
    // order was kept.
    EXPECT_EQ(field(protocol, "chNFe").toStdString(), chave(caso + 1).toStdString()) << c.what;
    EXPECT_EQ(field(protocol, "cStat").toStdString(), std::to_string(c.cStat)) << c.what;
    EXPECT_EQ(field(protocol, "xMotivo").toStdString(), motivos.at(c.cStat).toStdString())
        << c.what;
    // Only an authorised NF-e gets a protocol number; these rejections carry none.
    EXPECT_EQ(protocol.contains("<nProt>"), c.cStat == 100) << c.what;
  }
}

TEST_F(SefazSimTotais, RulesComeBeforeTheScenarioAndTheDuplicateCheck) {
  // The scenario makes the simulator answer 110 to a document that breaks no rule, which the first
  // check confirms.
  SefazSimProcess sim(certificates_, tarvio::testing::SefazSimScenario{.scenario = "110"});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString valid = signedXml(documento(1));
  EXPECT_EQ(field(protocolOf(sim, valid), "cStat"), "110");
  // Built from the same case number, so it has the access key of the document just answered. With
  // vNF 0.10 too high it gets 610, neither the scenario's 110 nor a duplicate status.
  const QString broken = signedXml(edited(documento(1), {tot, "<vNF>21.65<", "<vNF>21.75<"}));
  EXPECT_EQ(field(protocolOf(sim, broken), "cStat"), "610");
}
