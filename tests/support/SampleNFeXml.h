#pragma once

#include <QString>

namespace tarvio::testing {

// An unsigned NF-e of layout 4.00 (homologation, state SP) that satisfies nfe_v4.00.xsd once a
// signature is added: every item sells one unit for 10,00 with ICMS 18%, PIS and COFINS.
struct SampleNFe {
  int itens = 1;
  QString cnpjEmitente = QStringLiteral("11222333000181");
  QString infCpl = QStringLiteral("PEDIDO 42");
  QString cNF = QStringLiteral("12345678"); // the key's random code; the number stays 123
  bool declaracao = true;                   // starts with the UTF-8 XML declaration
};

QString sampleNFeXml(const SampleNFe &nfe = {});

// The 44-digit access key of the sample, with its check digit; the Id of infNFe is "NFe" + key.
QString sampleAccessKey(const SampleNFe &nfe = {});

} // namespace tarvio::testing
