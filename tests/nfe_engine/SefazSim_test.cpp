// The SEFAZ test double itself: what it accepts, what it refuses and that every answer satisfies
// the published ret* schemas, so the client's tests can rely on it.
#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/TDFeHttpCurl.h"

#include "SampleNFeXml.h"
#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::nfe_engine;
using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;
using tarvio::testing::TestCertificates;

namespace {

const QString wsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
const QString nfeNs = "http://www.portalfiscal.inf.br/nfe";

struct Operation {
  QString service, operation, schema;
};
const Operation autorizacao{"NFeAutorizacao4", "nfeAutorizacaoLote", "retEnviNFe_v4.00.xsd"};
const Operation retAutorizacao{"NFeRetAutorizacao4", "nfeRetAutorizacaoLote",
                               "retConsReciNFe_v4.00.xsd"};
const Operation consulta{"NFeConsultaProtocolo4", "nfeConsultaNF", "retConsSitNFe_v4.00.xsd"};

QString envelope(const Operation &op, const QString &message) {
  return "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
         "xmlns=\"" +
         wsdl + op.service + "\">" + message + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

QString field(const QString &xml, const QString &tag) {
  const QRegularExpressionMatch m =
      QRegularExpression("<" + tag + ">([^<]*)</" + tag + ">").match(xml);
  return m.hasMatch() ? m.captured(1) : QString();
}

class SefazSim : public ::testing::Test {
protected:
  SefazSim() : certificates_(root_.path()) {
    QDir().mkpath(TDFeHttpCurl::pastaRaizesAdicionais());
    QFile::copy(certificates_.caPem(), TDFeHttpCurl::pastaRaizesAdicionais() + "/ca.pem");
    registrarTDFeHttpCurl();
    ssl_.setSSLLib(TSSLLib::libWinCrypt);
    ssl_.setNumeroSerie(certificates_.empresa().serial);
    ssl_.setSenha(TestCertificates::password());
  }

  QString signedNFe(const tarvio::testing::SampleNFe &sample = {}) {
    const QString xml = ssl_.Assinar(tarvio::testing::sampleNFeXml(sample), "NFe", "infNFe");
    const qsizetype start = xml.indexOf("<NFe");
    return xml.mid(start, xml.indexOf("</NFe>") + 6 - start);
  }

  // Posts one message and returns the result element's content, checked against its schema.
  QString call(SefazSimProcess &sim, const Operation &op, const QString &message) {
    const QString answer = ssl_.Enviar(envelope(op, message), sim.url(op.service),
                                       wsdl + op.service + "/" + op.operation);
    const qsizetype open = answer.indexOf("<nfeResultMsg");
    const qsizetype start = answer.indexOf('>', open) + 1;
    const QString result = answer.mid(start, answer.indexOf("</nfeResultMsg>") - start);
    QString problem;
    EXPECT_TRUE(ssl_.Validar(result, tarvio::testing::schemasFolder() + "/" + op.schema, problem))
        << problem.toStdString() << "\n"
        << result.toStdString();
    return result;
  }

  QString submit(SefazSimProcess &sim, const QString &nfe) {
    return call(sim, autorizacao,
                "<enviNFe xmlns=\"" + nfeNs +
                    "\" versao=\"4.00\"><idLote>0</idLote><indSinc>0"
                    "</indSinc>" +
                    nfe + "</enviNFe>");
  }

  QString receipt(SefazSimProcess &sim, const QString &nRec) {
    return call(sim, retAutorizacao,
                "<consReciNFe xmlns=\"" + nfeNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" +
                    nRec + "</nRec></consReciNFe>");
  }

  QString query(SefazSimProcess &sim, const QString &key) {
    return call(sim, consulta,
                "<consSitNFe xmlns=\"" + nfeNs +
                    "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>"
                    "CONSULTAR</xServ><chNFe>" +
                    key + "</chNFe></consSitNFe>");
  }

  tarvio::testing::TempRoot root_;
  TestCertificates certificates_;
  TDFeSSL ssl_;
};

} // namespace

TEST_F(SefazSim, AuthorisesASignedNFeAndKnowsItAfterwards) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString nfe = signedNFe();

  const QString received = submit(sim, nfe);
  EXPECT_EQ(field(received, "cStat"), "103");
  const QString nRec = field(received, "nRec");
  ASSERT_EQ(nRec.size(), 15) << received.toStdString();

  const QString processed = receipt(sim, nRec);
  EXPECT_EQ(field(processed, "cStat").left(3), "104");
  EXPECT_TRUE(processed.contains("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"));
  EXPECT_EQ(field(processed, "chNFe"), tarvio::testing::sampleAccessKey());
  EXPECT_EQ(field(processed, "digVal"), field(nfe, "DigestValue"));
  const QString nProt = field(processed, "nProt");
  EXPECT_TRUE(QRegularExpression("^135\\d{12}$").match(nProt).hasMatch()) << nProt.toStdString();

  const QString known = query(sim, tarvio::testing::sampleAccessKey());
  EXPECT_TRUE(known.startsWith("<retConsSitNFe versao=\"4.00\""));
  EXPECT_EQ(field(known, "nProt"), nProt);
  EXPECT_EQ(field(query(sim, QString(44, '5').replace(0, 2, "35")), "cStat"), "217");

  // The same NF-e sent again is a duplicate.
  const QString again = receipt(sim, field(submit(sim, nfe), "nRec"));
  EXPECT_TRUE(again.contains("<cStat>204</cStat>")) << again.toStdString();
  EXPECT_EQ(sim.requests().size(), 6);
}

TEST_F(SefazSim, RefusesBrokenSignaturesAndBatches) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  QString tampered = signedNFe();
  tampered.replace("PEDIDO 42", "PEDIDO 43");
  const QString processed = receipt(sim, field(submit(sim, tampered), "nRec"));
  EXPECT_TRUE(processed.contains(
      "<cStat>297</cStat><xMotivo>Rejeição: Assinatura difere do calculado</xMotivo>"))
      << processed.toStdString();
  EXPECT_FALSE(processed.contains("<nProt>"));

  const QString unsignedNFe = tarvio::testing::sampleNFeXml({.declaracao = false});
  const QString refused = submit(sim, unsignedNFe);
  EXPECT_EQ(field(refused, "cStat"), "215");
  EXPECT_TRUE(field(refused, "xMotivo").startsWith("Rejeição: Falha no schema XML: "));
  EXPECT_FALSE(refused.contains("<nRec>"));
}

TEST_F(SefazSim, AnswersEachScenario) {
  struct Case {
    const char *scenario, *reason;
    int cStat;
    const char *xMotivo;
    bool protocol;
  };
  const Case cases[] = {
      {"110", "", 110, "Uso Denegado", true},
      {"204", "", 204, "Rejeição: Duplicidade de NF-e", false},
      {"225", "Rejeição: Falha no Schema XML da NFe [vProd]", 225,
       "Rejeição: Falha no Schema XML da NFe [vProd]", false},
      {"301", "", 301, "Uso Denegado: Irregularidade fiscal do emitente", true},
      {"302", "", 302, "Uso Denegado: Irregularidade fiscal do destinatário", true},
      {"539", "", 539, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", false},
  };
  const QString nfe = signedNFe();
  for (const Case &c : cases) {
    SefazSimProcess sim(certificates_,
                        SefazSimScenario{.scenario = c.scenario, .reason = c.reason});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    const QString processed = receipt(sim, field(submit(sim, nfe), "nRec"));
    EXPECT_EQ(field(processed, "xMotivo"), "Lote processado") << c.scenario;
    const QString protocol = processed.mid(processed.indexOf("<protNFe"));
    EXPECT_EQ(field(protocol, "cStat"), QString::number(c.cStat)) << c.scenario;
    EXPECT_EQ(field(protocol, "xMotivo"), c.xMotivo) << c.scenario;
    EXPECT_EQ(protocol.contains("<nProt>"), c.protocol) << c.scenario;
    EXPECT_EQ(field(query(sim, tarvio::testing::sampleAccessKey()), "cStat"),
              c.protocol ? QString::number(c.cStat) : "217")
        << c.scenario;
  }
}

TEST_F(SefazSim, KeepsTheBatchInProcessingAsAsked) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "105", .pending = 2});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString nRec = field(submit(sim, signedNFe()), "nRec");
  EXPECT_EQ(field(receipt(sim, nRec), "cStat"), "105");
  EXPECT_EQ(field(receipt(sim, nRec), "cStat"), "105");
  EXPECT_TRUE(receipt(sim, nRec).contains("<cStat>104</cStat><xMotivo>Lote processado</xMotivo>"));
  EXPECT_EQ(field(receipt(sim, "351000000000099"), "cStat"), "106");
}
