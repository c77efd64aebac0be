/*
 * Builds whole documents through the engine and expects the schema check to return an empty error
 * text, for the normal and the simplified regime and for fifty items. A last case breaks one value
 * on purpose, which shows that the checker does report errors and that an empty result means
 * something.
 */
#include "NFeExemplo.h"
#include "SchemaXml.h"

#include "nfe_engine/MotorNFe.h"

#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

using exemplo::Regime;

// The document the pipeline builds, written by the engine and checked by libxml2 against the
// official nfe_v4.00.xsd, with a placeholder signature the xmldsig schema accepts.
QString XmlDoPipeline(Regime regime, int itens) {
  TMotorNFe motor;
  exemplo::ConfigurarMotor(motor);
  NotaFiscal &nota = motor.NotasFiscais.Add();
  exemplo::PreencherNFe(nota.NFe, regime, itens);
  exemplo::AssinaturaDeMentira(nota.NFe);
  return nota.GerarXML();
}

TEST(NFeSchema, NormalRegimeDocumentIsValid) {
  const QString xml = XmlDoPipeline(Regime::Normal, 8);
  EXPECT_EQ(teste::ErrosDeSchema(xml, QStringLiteral("nfe_v4.00.xsd")), QString())
      << xml.toStdString();
}

TEST(NFeSchema, SimplifiedRegimeDocumentIsValid) {
  const QString xml = XmlDoPipeline(Regime::Simples, 6);
  EXPECT_EQ(teste::ErrosDeSchema(xml, QStringLiteral("nfe_v4.00.xsd")), QString())
      << xml.toStdString();
}

TEST(NFeSchema, FiftyItemDocumentIsValid) {
  EXPECT_EQ(
      teste::ErrosDeSchema(XmlDoPipeline(Regime::Normal, 50), QStringLiteral("nfe_v4.00.xsd")),
      QString());
}

TEST(NFeSchema, CheckerRefusesABrokenDocument) {
  QString xml = XmlDoPipeline(Regime::Normal, 1);
  // The replacement needs this exact text: if the writer put anything else in indTot, nothing
  // would change and the test would fail on a valid document.
  xml.replace(QStringLiteral("<indTot>1</indTot>"), QStringLiteral("<indTot>7</indTot>"));
  EXPECT_TRUE(teste::ErrosDeSchema(xml, QStringLiteral("nfe_v4.00.xsd"))
                  .contains(QStringLiteral("indTot")));
}

} // namespace
} // namespace tarvio::nfe_engine
