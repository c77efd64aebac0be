/*
 * Assembles a complete NF-e document as text from a few variable fields. sampleNFeXml joins the
 * header, one det per item, the totals and the payment, with the access key from sampleAccessKey
 * in the Id. Every item is worth 10.00 with the same taxes, so the totals are plain multiples of
 * the item count; the amounts in item(), totals() and the payment must change together.
 */
#include "SampleNFeXml.h"

namespace tarvio::testing {

namespace {

// Modulo 11 with weights 2 to 9 from the right; a remainder below 2 gives 0.
int keyCheckDigit(const QString &digits) {
  // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6. The input must
  // hold digits only, since digitValue() gives -1 for other characters.
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    sum += digits.at(i).digitValue() * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int remainder = sum % 11;
  return remainder < 2 ? 0 : 11 - remainder;
}

// Pads the cents to two digits: 1234 gives "12.34" and 5 gives "0.05". Expects zero or more.
QString money(int cents) {
  return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The taxes are worked out on 10.00: 18% is 1.80, 1.65% is 0.165 rounded to 0.17, and 7.60% is
// 0.76.
QString item(int n) {
  return QStringLiteral(
             "<det nItem=\"%1\"><prod><cProd>P%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO "
             "%1</xProd><NCM>84713012</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
             "<vUnCom>10.0000000000</vUnCom><vProd>10.00</vProd><cEANTrib>SEM GTIN</cEANTrib>"
             "<uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>10.0000000000</vUnTrib><indTot>1"
             "</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
             "<vBC>10.00</vBC><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS><PIS>"
             "<PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq>"
             "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>10.00</vBC><pCOFINS>7.60</pCOFINS>"
             "<vCOFINS>0.76</vCOFINS></COFINSAliq></COFINS></imposto></det>")
      .arg(n);
}

QString totals(int itens) {
  // Multiplies the rounded item amounts instead of applying rates to the total. Three items give
  // vPIS 0.51, the exact sum of the items, where 1.65% of 30.00 would round to 0.50. With no
  // discount, freight or other charges, vBC, vProd and vNF are all the same amount.
  const QString total = money(itens * 1000);
  return QStringLiteral("<total><ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00"
                        "</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>"
                        "0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%1</vProd><vFrete>0.00"
                        "</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00"
                        "</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>%3</vPIS><vCOFINS>%4</vCOFINS>"
                        "<vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total>")
      .arg(total, money(itens * 180), money(itens * 17), money(itens * 76));
}

} // namespace

QString sampleAccessKey(const SampleNFe &nfe) {
  // The 43 digits are 6 + 14 + 15 + 8, so cnpjEmitente must have 14 digits and cNF 8; the check
  // digit makes 44. The fixed parts repeat the state, month, model, series, number and emission
  // type that sampleNFeXml writes in ide, so a change there must be made here too.
  const QString key43 =
      QStringLiteral("352405") + nfe.cnpjEmitente + QStringLiteral("550010000001231") + nfe.cNF;
  return key43 + QString::number(keyCheckDigit(key43));
}

QString sampleNFeXml(const SampleNFe &nfe) {
  const QString key = sampleAccessKey(nfe);
  QString xml =
      nfe.declaracao ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") : QString();
  // The last digit of the key is repeated as cDV, so both come from the same calculation.
  xml += QStringLiteral(
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
             "versao=\"4.00\"><ide><cUF>35</cUF><cNF>%4</cNF><natOp>VENDA DE MERCADORIA"
             "</natOp><mod>55</mod><serie>1</serie><nNF>123</nNF><dhEmi>2024-05-10T10:00:00-03:00"
             "</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp>"
             "<tpEmis>1</tpEmis><cDV>%2</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0"
             "</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>Tarvio 1.0</verProc>"
             "</ide><emit><CNPJ>%3</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><enderEmit><xLgr>RUA "
             "DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>"
             "SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL"
             "</xPais></enderEmit><IE>111111111111</IE><CRT>3</CRT></emit><dest><CNPJ>"
             "99887766000105</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
             "FISCAL</xNome><enderDest><xLgr>AVENIDA BRASIL</xLgr><nro>2000</nro><xBairro>JARDIM"
             "</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01002000</CEP>"
             "<cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest>"
             "</dest>")
             .arg(key, key.right(1), nfe.cnpjEmitente, nfe.cNF);
  // With no items the document has no det and its amounts are 0.00.
  for (int n = 1; n <= nfe.itens; ++n)
    xml += item(n);
  xml += totals(nfe.itens);
  // The payment equals vNF. infCpl is inserted as it stands, so it must already be valid XML text;
  // passing both values in one arg() call keeps a "%1" inside it from being replaced.
  xml += QStringLiteral("<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
                        "<vPag>%1</vPag></detPag></pag><infAdic><infCpl>%2</infCpl></infAdic>"
                        "</infNFe></NFe>")
             .arg(money(nfe.itens * 1000), nfe.infCpl);
  return xml;
}

} // namespace tarvio::testing
