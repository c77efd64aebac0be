// The web-service client against the SEFAZ test double: submission, polling, protocols, status
// query and every failure the issuing pipeline acts on.
#include "nfe_engine/ws/WebServices.h"

#include "base/Exception.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/ProcNFeTexto.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/TDFeHttpCurl.h"

#include "NFeExemplo.h"
#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace tarvio::nfe_engine;
using tarvio::base::EDFeException;
using tarvio::base::ENFeException;
using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;
using tarvio::testing::TestCertificates;

namespace {

QString readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The requests the double answered for one service, as (milliseconds, status).
std::vector<std::pair<int, QString>> requestsTo(SefazSimProcess &sim, const QString &service) {
  std::vector<std::pair<int, QString>> found;
  // A line holds the milliseconds, the service and the status, parted by blanks. A status with
  // blanks of its own is joined again from the third part on.
  for (const QString &line : sim.requests()) {
    const QStringList parts = line.split(' ');
    if (parts.size() >= 3 && parts[1] == service)
      found.emplace_back(parts[0].toInt(), parts.mid(2).join(' '));
  }
  return found;
}

// motor_ is the engine under test, with its save folder and certificates below root_. A test
// starts a double, points the engine at it with usar, adds a signed document with nota and then
// sends or queries. usar and nota may come in either order, but both are needed before a document
// can be sent.
class WebServicesTest : public ::testing::Test {
protected:
  WebServicesTest() : certificates_(root_.path()) {
    // The double's certificate is issued under the test CA, so the CA has to be in the client's
    // folder of additional roots before the first connection.
    QDir().mkpath(TDFeHttpCurl::pastaRaizesAdicionais());
    QFile::copy(certificates_.caPem(), TDFeHttpCurl::pastaRaizesAdicionais() + "/ca.pem");
    pasta_ = root_.path() + "/XML";
    exemplo::ConfigurarMotor(motor_, pasta_, tarvio::testing::schemasFolder());
    motor_.Configuracoes.Geral.setSSLLib(TSSLLib::libWinCrypt);
    usarCertificado(certificates_.empresa());
  }

  // The valid and the expired certificate open with the same password, so a test changes
  // certificate by its serial alone.
  void usarCertificado(const tarvio::testing::TestCertificate &certificado) {
    motor_.Configuracoes.Certificados.setNumeroSerie(certificado.serial);
    motor_.Configuracoes.Certificados.setSenha(TestCertificates::password());
  }

  // The state SP in homologation served by the double; new lines make the engine read its
  // service table again.
  void usar(SefazSimProcess &sim) {
    // On failure this leaves usar but not the test, which then goes on with the former service
    // table.
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    motor_.Configuracoes.WebServices.Params = {
        "[NFe_SP_H]",
        "NfeAutorizacao_4.00=" + sim.url("NFeAutorizacao4"),
        "NfeRetAutorizacao_4.00=" + sim.url("NFeRetAutorizacao4"),
        "NfeConsultaProtocolo_4.00=" + sim.url("NFeConsultaProtocolo4"),
    };
  }

  // A document as the pipeline leaves it before transmitting: signed and written to disk.
  NotaFiscal &nota() {
    // The reference points into the engine's list and must not be used after the list is cleared,
    // so the tests that loop take a new one in each pass.
    NotaFiscal &n = motor_.NotasFiscais.Add();
    exemplo::PreencherNFe(n.NFe, exemplo::Regime::Normal, 2);
    // Set before Assinar, since the signature covers the issuer, and equal to the CNPJ of the
    // certificate that signs.
    n.NFe.Emit.CNPJCPF = TestCertificates::cnpjEmpresa();
    motor_.NotasFiscais.Assinar();
    EXPECT_TRUE(n.GravarXML());
    return n;
  }

  QString failureOf(const std::function<void()> &call) {
    try {
      call();
    } catch (const EDFeException &e) {
      return e.message();
    }
    return QStringLiteral("no exception");
  }

  // The batch number 0 also names the files of the submission, such as 0-env-lot.xml. An accepted
  // batch gives "no exception" here, so the tests of success call EnviarNFe directly.
  QString enviar() {
    return failureOf([&] { ws().EnviarNFe("0"); });
  }

  // Declared first because certificates_ is built inside it; destroyed last, after the engine that
  // writes there.
  tarvio::testing::TempRoot root_;
  TestCertificates certificates_;
  QString pasta_;
  TMotorNFe motor_;
  TWebServices &ws() { return motor_.WebServices; }
};

} // namespace

// The receipt number names the files of its query: one that climbs out of the save folder writes
// nothing anywhere.
TEST_F(WebServicesTest, AReceiptThatIsNoNumberWritesNoFileOutsideTheSaveFolder) {
  SefazSimProcess sim(certificates_);
  usar(sim);
  nota();
  // Each text leaves the folder in its own way: by parent folders, by an absolute path, by
  // backslashes, and by a climb that follows harmless digits.
  for (const QString recibo : {"../../x", "/tmp/x", "..\\..\\x", "12345/../../x"}) {
    // Drops what the refusal before left behind. It goes before the assignment so that it cannot
    // undo it.
    ws().Retorno.Clear();
    ws().Retorno.Recibo = recibo;
    EXPECT_TRUE(failureOf([&] { ws().Retorno.Executar(); }).startsWith("Nome de arquivo recusado"))
        << recibo.toStdString();
  }
  QStringList written;
  // The pattern takes in both the query file, -ped-rec.xml, and the answer file, -pro-rec.xml,
  // anywhere under the temporary root.
  QDirIterator it(root_.path(), {"*-rec*.xml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    written << it.next();
  EXPECT_EQ(written, QStringList{}) << written.join(' ').toStdString();
  EXPECT_FALSE(QFile::exists("/tmp/x-ped-rec.xml"));
  // From the save folder itself ../../x climbs two levels. One and three are checked as well, in
  // case the name is joined to a folder at another depth.
  for (const char *above : {"/../x-ped-rec.xml", "/../../x-ped-rec.xml", "/../../../x-ped-rec.xml"})
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(pasta_ + above))) << above;
  // The name is refused before the query goes out, so the double sees no request.
  EXPECT_EQ(requestsTo(sim, "NFeRetAutorizacao4").size(), 0u);
}

TEST_F(WebServicesTest, AuthorisedAfterPollingAndFoundAgainByTheStatusQuery) {
  // With two pending answers the first two receipt queries bring 105 and the third 104, which
  // makes the three queries counted below.
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "105", .pending = 2});
  usar(sim);
  NotaFiscal &n = nota();
  const QString arquivo = pasta_ + "/" + n.NumID() + "-nfe.xml";
  ASSERT_TRUE(QFile::exists(arquivo));

  EXPECT_TRUE(ws().EnviarNFe("0"));
  // A reference, so after Consultar further down it shows what the status query stored.
  const TProcNFe &proc = n.NFe.procNFe;
  EXPECT_EQ(proc.cStat, 100);
  EXPECT_EQ(proc.xMotivo, "Autorizado o uso da NF-e");
  EXPECT_EQ(proc.chNFe, n.NumID());
  EXPECT_TRUE(QRegularExpression("^135\\d{12}$").match(proc.nProt).hasMatch())
      << proc.nProt.toStdString();
  // The digest ties the authorisation to this exact content; a protocol with another one is
  // refused, as AProtocolWithAnotherDigestIsRefused checks.
  EXPECT_EQ(proc.digVal, n.NFe.signature.DigestValue);
  EXPECT_TRUE(proc.XML_prot.startsWith("<protNFe versao=\"4.00\"><infProt Id=\"ID" + proc.nProt));
  EXPECT_EQ(ws().Retorno.Protocolo, proc.nProt);
  EXPECT_EQ(ws().Status, TStatusNFe::stIdle);

  // The nfeProc text replaces the signed document, in memory and in its file.
  EXPECT_TRUE(n.XMLOriginal.startsWith(kDeclaracaoUTF8 + "<nfeProc versao=\"4.00\" xmlns=\"" +
                                       kNamespaceNFe + "\"><NFe xmlns"));
  EXPECT_TRUE(n.XMLOriginal.endsWith(proc.XML_prot + "</nfeProc>"));
  QString problema;
  EXPECT_TRUE(motor_.SSL.Validar(n.XMLOriginal,
                                 tarvio::testing::schemasFolder() + "/procNFe_v4.00.xsd", problema))
      << problema.toStdString();
  EXPECT_EQ(readFile(arquivo), n.XMLOriginal);

  // Three receipt queries, one interval (at least a second) apart.
  const auto consultas = requestsTo(sim, "NFeRetAutorizacao4");
  ASSERT_EQ(consultas.size(), 3u);
  EXPECT_EQ(consultas[0].second, "105");
  EXPECT_EQ(consultas[2].second, "104");
  // 990 instead of 1000 leaves 10 ms of tolerance between the client's wait and the times the
  // double records.
  EXPECT_GE(consultas[1].first - consultas[0].first, 990);
  EXPECT_GE(consultas[2].first - consultas[1].first, 990);

  // The files of the calls, under the batch and receipt numbers.
  const QString recibo = ws().Enviar.Recibo;
  EXPECT_EQ(recibo.size(), 15);
  // indSinc 0 asks for asynchronous processing. The answer is then a receipt, cStat 103, and the
  // protocol has to be fetched by polling.
  EXPECT_TRUE(readFile(pasta_ + "/0-env-lot.xml")
                  .contains("<enviNFe xmlns=\"" + kNamespaceNFe +
                            "\" versao=\"4.00\"><idLote>0</idLote><indSinc>0</indSinc><NFe xmlns"));
  EXPECT_TRUE(readFile(pasta_ + "/0-rec.xml").contains("<cStat>103</cStat>"));
  // Compared whole, so an added blank or a changed order of elements fails. tpAmb 2 is
  // homologation.
  EXPECT_EQ(readFile(pasta_ + "/" + recibo + "-ped-rec.xml"),
            kDeclaracaoUTF8 + "<consReciNFe xmlns=\"" + kNamespaceNFe +
                "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" + recibo + "</nRec></consReciNFe>");
  EXPECT_TRUE(readFile(pasta_ + "/" + recibo + "-pro-rec.xml").contains("<cStat>104</cStat>"));
  EXPECT_TRUE(ws().Retorno.RetWS().startsWith("<retConsReciNFe"));

  // Only the envelopes without a signed document get the UTF-8 declaration.
  EXPECT_TRUE(ws().Enviar.FPEnvelopeSoap.startsWith("<soap12:Envelope xmlns:xsi="));
  EXPECT_TRUE(ws().Retorno.FPEnvelopeSoap.startsWith(kDeclaracaoUTF8 + "<soap12:Envelope "));
  EXPECT_FALSE(ws().Enviar.FPEnvelopeSoap.contains("soap12:Header"));

  // Without a key the query covers the documents already loaded and stores the protocol it finds
  // in them and in their files.
  EXPECT_TRUE(ws().Consultar());
  EXPECT_EQ(ws().Consulta.Protocolo, proc.nProt);
  EXPECT_EQ(ws().Consulta.cStat, 100);
  EXPECT_TRUE(ws().Consulta.FPEnvelopeSoap.startsWith(kDeclaracaoUTF8));
  EXPECT_EQ(n.NFe.procNFe.nProt, ws().Consulta.Protocolo);
  EXPECT_TRUE(readFile(arquivo).contains("<nProt>" + proc.nProt + "</nProt>"));
  // The file already held a protocol before this query. It has to be replaced, since a second
  // protNFe would break the schema.
  EXPECT_TRUE(motor_.SSL.Validar(readFile(arquivo),
                                 tarvio::testing::schemasFolder() + "/procNFe_v4.00.xsd", problema))
      << problema.toStdString();
  EXPECT_TRUE(QFile::exists(pasta_ + "/" + n.NumID() + "-sit.xml"));
}

// A reason holding the characters XML escapes reaches the nfeProc escaped as it came, from the
// receipt query and from the status query alike, and reads back unchanged.
TEST_F(WebServicesTest, AReasonWithMarkupCharactersStaysEscapedInTheNfeProc) {
  const QString motivo = "Autorizado o uso da NF-e & <teste> \"S'Agua\"";
  // The apostrophe stays plain while the double quote is an entity. The text therefore has to be
  // carried over as it came; escaping it anew could change such a detail.
  const QString escapado = "Autorizado o uso da NF-e &amp; &lt;teste&gt; &quot;S'Agua&quot;";
  SefazSimProcess sim(certificates_, SefazSimScenario{.reason = motivo});
  usar(sim);
  NotaFiscal &n = nota();
  const QString arquivo = pasta_ + "/" + n.NumID() + "-nfe.xml";

  // Runs after each stage: the file holds the escaped reason, equals the text in memory, fits the
  // schema and gives the plain reason when read back. etapa tells the stages apart in the failure
  // output.
  const auto confere = [&](const char *etapa) {
    const QString nfeProc = readFile(arquivo);
    EXPECT_TRUE(nfeProc.contains("<xMotivo>" + escapado + "</xMotivo>")) << etapa;
    EXPECT_EQ(nfeProc, n.XMLOriginal) << etapa;
    QString problema;
    EXPECT_TRUE(motor_.SSL.Validar(nfeProc, tarvio::testing::schemasFolder() + "/procNFe_v4.00.xsd",
                                   problema))
        << etapa << problema.toStdString();
    // A fresh engine holds no values from the call, so what it reports was read from the text
    // alone.
    TMotorNFe leitor;
    NotaFiscal &lida = leitor.NotasFiscais.Add();
    lida.LerXML(nfeProc);
    EXPECT_EQ(lida.NFe.procNFe.xMotivo, motivo) << etapa;
    EXPECT_EQ(lida.NFe.procNFe.nProt, n.NFe.procNFe.nProt) << etapa;
  };

  EXPECT_TRUE(ws().EnviarNFe("0"));
  EXPECT_EQ(n.NFe.procNFe.xMotivo, motivo);
  confere("autorização");
  const QString autorizado = n.XMLOriginal;

  EXPECT_TRUE(ws().Consultar());
  EXPECT_EQ(ws().Consulta.protNFe.xMotivo, motivo);
  confere("consulta");
  // The query returns the same protocol, so building the nfeProc again has to give the identical
  // text. A second round of escaping, such as &amp;amp;, would show here.
  EXPECT_EQ(n.XMLOriginal, autorizado);
}

TEST_F(WebServicesTest, ABatchStillInProcessingAfterTheLastAttemptFails) {
  // 99 pending answers are more than the client will ask for, so the batch never leaves 105.
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "105", .pending = 99});
  usar(sim);
  motor_.Configuracoes.WebServices.setTentativas(5);
  // Below the floor of one second between queries; the spacing checked at the end shows that the
  // floor wins over the 200 ms.
  motor_.Configuracoes.WebServices.setIntervaloTentativas(200);
  NotaFiscal &n = nota();
  EXPECT_EQ(enviar(), "Lote em processamento");
  EXPECT_EQ(n.NFe.procNFe.cStat, 0);
  EXPECT_TRUE(ws().Retorno.RetWS().contains("<cStat>105</cStat>"));

  const auto consultas = requestsTo(sim, "NFeRetAutorizacao4");
  // Five attempts give six queries: the first one and five repeats.
  ASSERT_EQ(consultas.size(), 6u);
  for (size_t i = 1; i < consultas.size(); ++i)
    EXPECT_GE(consultas[i].first - consultas[i - 1].first, 990) << i;
}

TEST_F(WebServicesTest, RejectedAndDeniedDocumentsCarryTheirStatus) {
  // An empty reason leaves the wording to the double, and xMotivo is then the text it is expected
  // to send for that status.
  struct Case {
    const char *scenario, *reason;
    int cStat;
    const char *xMotivo;
  };
  const Case cases[] = {
      {"110", "", 110, "Uso Denegado"},
      {"204", "", 204, "Rejeição: Duplicidade de NF-e"},
      {"225", "Rejeição: Falha no Schema XML da NFe [vProd]", 225,
       "Rejeição: Falha no Schema XML da NFe [vProd]"},
      {"301", "", 301, "Uso Denegado: Irregularidade fiscal do emitente"},
      {"302", "", 302, "Uso Denegado: Irregularidade fiscal do destinatário"},
      {"539", "", 539, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"},
  };
  for (const Case &c : cases) {
    // The batch sends what the list holds, so it is emptied to keep each case to its one document.
    motor_.NotasFiscais.Clear();
    SefazSimProcess sim(certificates_,
                        SefazSimScenario{.scenario = c.scenario, .reason = c.reason});
    usar(sim);
    NotaFiscal &n = nota();
    // Kept to show that a refusal leaves the signed text as it was, with no nfeProc around it.
    const QString assinado = n.XMLOriginal;
    EXPECT_EQ(enviar(), "Nota(s) não confirmadas:\r\n" + QString::number(n.NFe.Ide.nNF) + "->" +
                            QString::number(c.cStat) + "-" + c.xMotivo + "\r\n")
        << c.scenario;
    // The call throws, yet the status is already in the document, so the caller can tell a denial
    // such as 301 from a rejection such as 204.
    EXPECT_EQ(n.NFe.procNFe.cStat, c.cStat) << c.scenario;
    EXPECT_EQ(n.XMLOriginal, assinado) << c.scenario;
    EXPECT_TRUE(ws().Retorno.RetWS().contains(QString::number(c.cStat) + "</cStat><xMotivo>" +
                                              c.xMotivo + "</xMotivo></infProt>"))
        << c.scenario;
  }
}

TEST_F(WebServicesTest, TransportFailuresReachTheCallerWithTheTransportText) {
  // One document serves all four failures below. Its cStat is checked at the end and has to be 0
  // still, since no answer about it was received.
  NotaFiscal &n = nota();
  {
    SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "500"});
    usar(sim);
    const QString text = enviar();
    // The exchange itself worked, so the internal error is 0; the server's status and its answer,
    // the SOAP fault, make up the rest.
    EXPECT_TRUE(text.startsWith(
        "\r\nErro Interno: 0\r\nErro HTTP: 500\r\nURL: " + sim.url("NFeAutorizacao4") + "\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("</soap:Fault></soap:Body></soap:Envelope>")) << text.toStdString();
    // The submission failed, so there was no receipt to query and no answer to keep.
    EXPECT_EQ(ws().Retorno.RetWS(), "");
  }
  {
    // The receipt query fails after the batch was received.
    SefazSimProcess sim(
        certificates_, SefazSimScenario{.scenario = "queda", .faultService = "NFeRetAutorizacao4"});
    usar(sim);
    const QString text = enviar();
    EXPECT_TRUE(text.startsWith("\r\nErro Interno: 1203")) << text.toStdString();
    // No status line arrived before the connection was lost, hence 0.
    EXPECT_TRUE(text.contains("\r\nErro HTTP: 0\r\n")) << text.toStdString();
    // The submission keeps its 103, batch received, although the query that followed failed.
    EXPECT_EQ(ws().Enviar.cStat, 103);
    EXPECT_EQ(ws().Retorno.RetWS(), "");
  }
  {
    SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "atraso", .delayMs = 4000});
    usar(sim);
    // 500 ms against a delay of 4000 ms, so the client gives up well before the answer.
    motor_.Configuracoes.WebServices.setTimeOut(500);
    EXPECT_TRUE(enviar().contains("\r\nErro: 12002 - TimeOut de Requisição\r\n"));
  }
  {
    // The double ends with this block while the engine keeps its address, so the next submission
    // finds nothing listening there.
    SefazSimProcess stopped(certificates_);
    usar(stopped);
  }
  // Raised again so that the refused connection, and not the limit of 500 ms, ends the last
  // attempt.
  motor_.Configuracoes.WebServices.setTimeOut(5000);
  const QString refused = enviar();
  EXPECT_TRUE(refused.contains("\r\nErro HTTP: 0\r\n") &&
              refused.contains("Erro: 12029 - Conexão com o Servidor falhou"))
      << refused.toStdString();
  EXPECT_EQ(n.NFe.procNFe.cStat, 0);
}

TEST_F(WebServicesTest, AProtocolWithAnotherDigestIsRefused) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.wrongDigest = true});
  usar(sim);
  NotaFiscal &n = nota();
  // Written out because the type matters: this catches ENFeException, while failureOf asks for
  // EDFeException.
  try {
    ws().EnviarNFe("0");
    ADD_FAILURE() << "a foreign digest was accepted";
  } catch (const ENFeException &e) {
    EXPECT_EQ(e.message(), "DigestValue do documento " + n.NumID() + " não confere.");
  }
  // The protocol was not taken over, so the document does not pass for authorised.
  EXPECT_EQ(n.NFe.procNFe.cStat, 0);
}

TEST_F(WebServicesTest, ResultElementsWithPrefixOrEscapedContentAreRead) {
  // Each style goes through a whole submission and a status query, so receipt, protocol and query
  // answers are all read in that form.
  for (const QString style : {"prefixed", "escaped"}) {
    motor_.NotasFiscais.Clear();
    SefazSimProcess sim(certificates_, SefazSimScenario{.answerStyle = style});
    usar(sim);
    NotaFiscal &n = nota();
    EXPECT_TRUE(ws().EnviarNFe("0")) << style.toStdString();
    EXPECT_EQ(n.NFe.procNFe.cStat, 100) << style.toStdString();
    EXPECT_TRUE(ws().Consultar()) << style.toStdString();
    EXPECT_EQ(ws().Consulta.Protocolo, n.NFe.procNFe.nProt) << style.toStdString();
  }
}

TEST_F(WebServicesTest, NothingIsSentForBadInput) {
  SefazSimProcess sim(certificates_);
  usar(sim);
  // Has to come before nota below, since it needs an empty list.
  EXPECT_EQ(enviar(), "ERRO: Nenhuma NF-e adicionada ao Lote");
  EXPECT_EQ(failureOf([&] { ws().Consultar(); }),
            "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");

  NotaFiscal &n = nota();
  // Changed in memory after signing. The engine is set to homologation, so the two environments
  // now differ.
  n.NFe.Ide.tpAmb = TnfTipoAmbiente::taProducao;
  EXPECT_EQ(enviar(), "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                      "(Configuracoes.WebServices.Ambiente)");
  // The input is refused before the batch file is written.
  EXPECT_FALSE(QFile::exists(pasta_ + "/0-env-lot.xml"));

  // A key given to the query replaces the documents; one with a wrong check digit goes nowhere.
  QString chave = n.NumID();
  // Index 43 is the last of the key's 44 digits, the check digit. Adding one modulo 10, so that 9
  // becomes 0, gives a different digit and thus a wrong key.
  chave[43] = QChar('0' + (chave[43].digitValue() + 1) % 10);
  EXPECT_EQ(failureOf([&] { ws().Consultar(chave); }), "Chave \"" + chave + "\" inválida.");
  // The list was emptied even though the key was refused, so n must not be used from here on.
  EXPECT_EQ(motor_.NotasFiscais.Count(), 0);

  // One more than the limit of 50. Blank documents are enough, because the count is checked before
  // their content.
  for (int i = 0; i < 51; ++i)
    motor_.NotasFiscais.Add();
  EXPECT_EQ(enviar(), "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                      "Quantidade atual: 51");
  EXPECT_EQ(sim.requests().size(), 0);
}

TEST_F(WebServicesTest, AnExpiredCertificateStopsTheRequest) {
  SefazSimProcess sim(certificates_);
  usar(sim);
  nota();
  // Changed after nota, so the document is signed with the valid certificate and the expired one
  // first matters when sending.
  usarCertificado(certificates_.vencido());
  const QString text = enviar();
  EXPECT_TRUE(text.startsWith("\r\nData de Validade do Certificado já expirou: "))
      << text.toStdString();
  EXPECT_TRUE(QRegularExpression("\\d{2}/\\d{2}/\\d{4}$").match(text).hasMatch())
      << text.toStdString();
  // Unlike the input checks, the certificate check comes after the batch file is written, so the
  // file exists although nothing was sent.
  EXPECT_TRUE(QFile::exists(pasta_ + "/0-env-lot.xml"));
  EXPECT_EQ(sim.requests().size(), 0);
}

TEST(RetornoSoap, ResultElementAndEntities) {
  const QStringList names = {"nfeAutorizacaoLoteResult", "nfeResultMsg"};
  // The name matches without regard to case, and the blanks around the content are cut off.
  EXPECT_EQ(
      SepararDadosResultado(
          "<s:Body xmlns:s=\"s\"><NFERESULTMSG xmlns=\"x\"> <a/> </NFERESULTMSG></s:Body>", names),
      "<a/>");
  EXPECT_EQ(SepararDadosResultado("<s:Body xmlns:s=\"s\"><ns2:nfeResultMsg xmlns:ns2=\"x\"><b>1</b>"
                                  "</ns2:nfeResultMsg></s:Body>",
                                  names),
            "<b>1</b>");
  // The whole name has to match: a longer one that begins with a listed name gives an empty text.
  EXPECT_EQ(SepararDadosResultado("<nfeResultMsgX>1</nfeResultMsgX>", names), "");
  // An HTML error page, not even well-formed XML because of its open br, gives an empty text and
  // no exception.
  EXPECT_EQ(SepararDadosResultado("<html><body>Erro 503<br></body></html>", names), "");
  // An answer escaped as a whole is unescaped once: its own escaped text stays escaped.
  EXPECT_EQ(
      SepararDadosResultado(
          "<s:Body xmlns:s=\"s\"><nfeResultMsg>&lt;retEnviNFe&gt;&lt;xMotivo&gt;A &amp;amp; B "
          "&amp;lt;x&amp;gt; &amp;quot;&amp;#39;&amp;atilde;&amp;Ccedil;&lt;/xMotivo&gt;"
          "&lt;/retEnviNFe&gt;</nfeResultMsg></s:Body>",
          names),
      "<retEnviNFe><xMotivo>A &amp; B &lt;x&gt; &quot;&#39;ãÇ</xMotivo></retEnviNFe>");
  // Letter entities, which no XML reader knows, become their letters.
  EXPECT_EQ(SepararDadosResultado(
                "<nfeResultMsg><xMotivo>Autoriza&ccedil;&atilde;o</xMotivo></nfeResultMsg>", names),
            "<xMotivo>Autorização</xMotivo>");
}

TEST(ProcNFeTexto, WrapsTheDocumentAndTheProtocol) {
  const QString nfe = kDeclaracaoUTF8 + "<NFe xmlns=\"" + kNamespaceNFe + "\"><infNFe/></NFe>";
  const QString prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
  // GerarNFeProc writes a declaration of its own, and XML allows one just at the very start, so
  // the document's declaration is taken off first. The NFe keeps its xmlns although the wrapper
  // declares the same one, since a signed element has to be carried over unchanged.
  EXPECT_EQ(GerarNFeProc(SemDeclaracaoXML(nfe), prot, "4.00"),
            kDeclaracaoUTF8 + "<nfeProc versao=\"4.00\" xmlns=\"" + kNamespaceNFe +
                "\"><NFe xmlns=\"" + kNamespaceNFe + "\"><infNFe/></NFe>" + prot + "</nfeProc>");
}
