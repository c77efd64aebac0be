// The SEFAZ test double itself: what it accepts, what it refuses and that every answer satisfies
// the published ret* schemas, so the client's tests can rely on it.
#include "SefazSimClient.h"

using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;

namespace {

class SefazSim : public tarvio::testing::SefazSimClient {};

} // namespace

TEST_F(SefazSim, AuthorisesASignedNFeAndKnowsItAfterwards) {
  const QString protocolLog = root_.path() + "/protocolos.log";
  SefazSimProcess sim(certificates_, {.protocolLog = protocolLog});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString nfe = signedNFe();

  const QString received = submit(sim, nfe);
  EXPECT_EQ(field(received, "cStat"), "103");
  const QString nRec = field(received, "nRec");
  // Fatal, because the receipt request below depends on this number.
  ASSERT_EQ(nRec.size(), 15) << received.toStdString();

  const QString processed = receipt(sim, nRec);
  // This is the batch's status, the first cStat in the answer; the status of the NF-e itself is
  // checked as part of the longer text on the next line.
  EXPECT_EQ(field(processed, "cStat").left(3), "104");
  EXPECT_TRUE(processed.contains("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"));
  EXPECT_EQ(field(processed, "chNFe"), tarvio::testing::sampleAccessKey());
  // The protocol repeats the digest from the document's signature, which ties the answer to the
  // content that was signed.
  EXPECT_EQ(field(processed, "digVal"), field(nfe, "DigestValue"));
  const QString nProt = field(processed, "nProt");
  EXPECT_TRUE(QRegularExpression("^135\\d{12}$").match(nProt).hasMatch()) << nProt.toStdString();

  const QString known = query(sim, tarvio::testing::sampleAccessKey());
  EXPECT_TRUE(known.startsWith("<retConsSitNFe versao=\"4.00\""));
  EXPECT_EQ(field(known, "nProt"), nProt);
  // A key of the right 44 digits that was never sent, so the simulator answers that it does not
  // know it.
  EXPECT_EQ(field(query(sim, QString(44, '5').replace(0, 2, "35")), "cStat"), "217");

  // The same NF-e sent again is a duplicate.
  const QString again = receipt(sim, field(submit(sim, nfe), "nRec"));
  EXPECT_TRUE(again.contains("<cStat>204</cStat>")) << again.toStdString();
  // Another NF-e with the same issuer, series and number is one too, under its own status.
  const QString sameNumber =
      receipt(sim, field(submit(sim, signedNFe({.cNF = "87654321"})), "nRec"));
  EXPECT_TRUE(sameNumber.contains("<cStat>539</cStat>")) << sameNumber.toStdString();
  // Three submissions, three receipts and two queries.
  EXPECT_EQ(sim.requests().size(), 8);

  // One protocol kept with its number; the two refusals carry none.
  QFile log(protocolLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  // One line for each NF-e processed, refusals included; queries add none. Fatal because the lines
  // are then read by index.
  ASSERT_EQ(lines.size(), 3);
  // A line holds the access key, the status and the protocol number, with a hyphen in place of the
  // number when there is none.
  EXPECT_EQ(lines[0], tarvio::testing::sampleAccessKey() + " 100 " + nProt);
  EXPECT_TRUE(lines[1].endsWith(" 204 -")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(" 539 -")) << lines[2].toStdString();
}

TEST_F(SefazSim, RefusesBrokenSignaturesAndBatches) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  QString tampered = signedNFe();
  // Changed after signing and still valid against the schema, so the batch is accepted and gets an
  // nRec. The refusal appears only in the protocol of the NF-e.
  tampered.replace("PEDIDO 42", "PEDIDO 43");
  const QString processed = receipt(sim, field(submit(sim, tampered), "nRec"));
  EXPECT_TRUE(processed.contains(
      "<cStat>297</cStat><xMotivo>Rejeição: Assinatura difere do calculado</xMotivo>"))
      << processed.toStdString();
  EXPECT_FALSE(processed.contains("<nProt>"));

  const QString unsignedNFe = tarvio::testing::sampleNFeXml({.declaracao = false});
  // The schema requires the Signature element, so this one is refused at submission: the answer
  // has status 215 and no nRec to ask about.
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
    // Tells whether the answer carries an nProt, and with it whether a later query finds the NF-e.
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
  // Signed once and sent in each round. Every round starts its own simulator, so the document is
  // not a duplicate of the one sent in the round before.
  const QString nfe = signedNFe();
  for (const Case &c : cases) {
    SefazSimProcess sim(certificates_,
                        SefazSimScenario{.scenario = c.scenario, .reason = c.reason});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    const QString processed = receipt(sim, field(submit(sim, nfe), "nRec"));
    EXPECT_EQ(field(processed, "xMotivo"), "Lote processado") << c.scenario;
    // The batch reports "Lote processado" whatever happens to the NF-e, so the answer is cut at
    // protNFe before reading the status of the document.
    const QString protocol = processed.mid(processed.indexOf("<protNFe"));
    EXPECT_EQ(field(protocol, "cStat"), QString::number(c.cStat)) << c.scenario;
    EXPECT_EQ(field(protocol, "xMotivo"), c.xMotivo) << c.scenario;
    EXPECT_EQ(protocol.contains("<nProt>"), c.protocol) << c.scenario;
    // A denied NF-e is kept and the query returns its status, such as 110 or 301. A rejected one
    // is not kept, so the query answers 217 as for an unknown key.
    EXPECT_EQ(field(query(sim, tarvio::testing::sampleAccessKey()), "cStat"),
              c.protocol ? QString::number(c.cStat) : "217")
        << c.scenario;
  }
}

TEST_F(SefazSim, KeepsTheBatchInProcessingAsAsked) {
  // With pending set to 2, the first two receipt requests answer 105 and the third returns the
  // processed batch.
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "105", .pending = 2});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString nRec = field(submit(sim, signedNFe()), "nRec");
  EXPECT_EQ(field(receipt(sim, nRec), "cStat"), "105");
  EXPECT_EQ(field(receipt(sim, nRec), "cStat"), "105");
  EXPECT_TRUE(receipt(sim, nRec).contains("<cStat>104</cStat><xMotivo>Lote processado</xMotivo>"));
  // A number of the usual 15 digits that this simulator did not hand out is answered with 106, not
  // with 105.
  EXPECT_EQ(field(receipt(sim, "351000000000099"), "cStat"), "106");
}
