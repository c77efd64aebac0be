// tarvio-util enviar as support staff run it: the real binary, the committed sample document and
// the SEFAZ test double, with the certificate password in the environment only.
#include "nfe_engine/ExtrairNFe.h"
#include "nfe_engine/ssl/DFeSSL.h"

#include "SampleNFeXml.h"
#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::nfe_engine;
using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;
using tarvio::testing::TestCertificates;

namespace {

const QString kAmostra = QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/nfe-homologacao.xml");

// An unreadable file gives a null text, so a missing result shows up in the checks of the caller.
QString lerArquivo(const QString &caminho) {
  QFile arquivo(caminho);
  return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// ASSERT_TRUE needs a void function. On failure it leaves this function, but the calling test goes
// on.
void gravarBytes(const QString &caminho, const QByteArray &bytes) {
  QFile arquivo(caminho);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  arquivo.write(bytes);
}

void gravarArquivo(const QString &caminho, const QString &texto) {
  gravarBytes(caminho, texto.toUtf8());
}

// The sample with an accented text, as ISO-8859-1 bytes under the declaration `codificacao`.
QByteArray amostraLatin1(const QString &codificacao) {
  const QString corpo =
      tarvio::testing::sampleNFeXml({.infCpl = "ENTREGA NA RUA CONCEIÇÃO", .declaracao = false});
  // In Latin-1 Ç and Ã are the single bytes C7 and C3. C7 followed by C3 is not valid UTF-8, so
  // declaring these bytes as UTF-8 is an error the tool can detect.
  return "<?xml version=\"1.0\" encoding=\"" + codificacao.toLatin1() + "\"?>" + corpo.toLatin1();
}

// status keeps -1 when the tool did not finish in time, a value that none of the cases expects.
struct Execucao {
  int status = -1;
  QString saida;
  QString erro;

  // "Nome: valor" lines of the standard output.
  QString campo(const QString &nome) const {
    // nome goes into the pattern unescaped, so it must hold no regular expression characters. The
    // multiline option lets ^ and $ match at each line; without a match the result is empty.
    const QRegularExpression linha(QStringLiteral("^") + nome + QStringLiteral(": (.*)$"),
                                   QRegularExpression::MultilineOption);
    return linha.match(saida).captured(1);
  }
};

// Each test gets its own root with certificates, a folder of roots and a folder for results. ssl_
// signs and validates inside the test process, while the tool runs as a separate process and sees
// just its arguments, its environment and the files.
class TarvioUtilEnviar : public ::testing::Test {
protected:
  TarvioUtilEnviar() : certificados_(root_.path()) {
    raizes_ = root_.path() + "/raizes";
    pasta_ = root_.path() + "/XML";
    QDir().mkpath(raizes_);
    // The test CA goes into the folder passed as --raizes, so that the tool can verify the
    // certificate the double presents.
    QFile::copy(certificados_.caPem(), raizes_ + "/ca.pem");
    ssl_.setSSLLib(TSSLLib::libWinCrypt);
    ssl_.setNumeroSerie(certificados_.empresa().serial);
    ssl_.setSenha(TestCertificates::password());
  }

  // The service table the double answers for: SP, homologation.
  QString tabelaServicos(const SefazSimProcess &sim) {
    const QString caminho = root_.path() + "/servicos-sim.ini";
    gravarArquivo(caminho, "[NFe_SP_H]\nNfeAutorizacao_4.00=" + sim.url("NFeAutorizacao4") +
                               "\nNfeRetAutorizacao_4.00=" + sim.url("NFeRetAutorizacao4") + "\n");
    return caminho;
  }

  // servicos is a path and not the double itself, so a test can name a table that does not exist.
  QStringList argumentos(const QString &servicos, const QString &documento) const {
    return {"enviar",
            "--serie",
            certificados_.empresa().serial,
            "--certificados",
            certificados_.storeFolder(),
            "--schemas",
            tarvio::testing::schemasFolder(),
            "--raizes",
            raizes_,
            "--servicos",
            servicos,
            "--pasta",
            pasta_,
            documento};
  }

  // The password reaches the tool only through its environment; a time zone far from Brazil's
  // shows whether a document signed there keeps its own UTC offset.
  Execucao executar(const QStringList &args,
                    const QString &senha = TestCertificates::password()) const {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("TARVIO_ROOT", root_.path());
    ambiente.insert("TZ", "JST-9");
    // Removed first, so that a password already set in the environment of the test run does not
    // reach the case that needs none.
    ambiente.remove("TARVIO_CERT_SENHA");
    // A null senha leaves the variable unset; an empty but not null one would still be inserted.
    if (!senha.isNull())
      ambiente.insert("TARVIO_CERT_SENHA", senha);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(TARVIO_UTIL_BINARY), args);
    Execucao e;
    // The minute covers the whole run. A tool that could not be started ends here too, with status
    // still at -1 and both texts empty.
    if (!processo.waitForFinished(60000))
      return e;
    e.status = processo.exitCode();
    e.saida = QString::fromUtf8(processo.readAllStandardOutput());
    e.erro = QString::fromUtf8(processo.readAllStandardError());
    return e;
  }

  bool validoContraProcNFe(const QString &xml, QString &problema) {
    return ssl_.Validar(xml, tarvio::testing::schemasFolder() + "/procNFe_v4.00.xsd", problema);
  }

  // The document comes back through nfeProc because ASSERT_EQ needs a void function. When the tool
  // failed, it returns at once and nfeProc stays empty.
  void esperarAutorizada(const Execucao &e, QString &nfeProc) {
    ASSERT_EQ(e.status, 0) << e.erro.toStdString();
    EXPECT_EQ(e.campo("Chave"), tarvio::testing::sampleAccessKey());
    EXPECT_EQ(e.campo("cStat"), "100");
    EXPECT_EQ(e.campo("xMotivo"), "Autorizado o uso da NF-e");
    const QString protocolo = e.campo("Protocolo");
    EXPECT_TRUE(QRegularExpression("^135\\d{12}$").match(protocolo).hasMatch())
        << e.saida.toStdString();
    const QString arquivo = e.campo("Arquivo");
    EXPECT_EQ(arquivo, pasta_ + "/" + tarvio::testing::sampleAccessKey() + "-nfe.xml");
    nfeProc = lerArquivo(arquivo);
    // Ties the printed protocol to the written file: both have to come from the same answer.
    EXPECT_TRUE(nfeProc.contains("<nProt>" + protocolo + "</nProt>"));
    QString problema;
    EXPECT_TRUE(validoContraProcNFe(nfeProc, problema)) << problema.toStdString();
  }

  // Declared first because certificados_ is built in this folder. Members are destroyed in reverse
  // order, so the folder also outlives the others.
  tarvio::testing::TempRoot root_;
  TestCertificates certificados_;
  QString raizes_;
  QString pasta_;
  TDFeSSL ssl_;
};

} // namespace

TEST_F(TarvioUtilEnviar, UnsignedSampleIsSignedSentAndWrittenAsItsNfeProc) {
  // One pending answer makes the tool query the receipt again before it gets its result.
  SefazSimProcess sim(certificados_, SefazSimScenario{.pending = 1});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString servicos = tabelaServicos(sim);

  QString nfeProc;
  esperarAutorizada(executar(argumentos(servicos, kAmostra)), nfeProc);
  EXPECT_TRUE(nfeProc.contains("<X509Certificate>" + certificados_.empresa().der.toBase64() +
                               "</X509Certificate>"));
  // The tool runs with TZ set to JST-9. An offset recomputed from the local zone would read +09:00
  // instead of the document's -03:00.
  EXPECT_TRUE(nfeProc.contains("<dhEmi>2024-05-10T10:00:00-03:00</dhEmi>"));

  // Sent again, the authorised document is refused as a duplicate and its file stays as it was.
  const QString arquivo = pasta_ + "/" + tarvio::testing::sampleAccessKey() + "-nfe.xml";
  // The input is now the file the first run wrote, which is also where a result would go. The
  // refusal of document 123 with 204 must therefore end before anything is written.
  const Execucao denovo = executar(argumentos(servicos, arquivo));
  EXPECT_EQ(denovo.status, 1);
  EXPECT_TRUE(denovo.erro.endsWith(
      "Nota(s) não confirmadas:\r\n123->204-Rejeição: Duplicidade de NF-e\r\n\n"))
      << denovo.erro.toStdString();
  EXPECT_EQ(lerArquivo(arquivo), nfeProc);
}

// Signed with another certificate of the company than the one the tool is given: a document
// signed again on its way would carry the tool's certificate instead.
TEST_F(TarvioUtilEnviar, SignedDocumentIsSentAsItStands) {
  // The CNPJ is the same, so the document still belongs to the company of the tool's certificate;
  // the serial differs, so the two certificates can be told apart.
  const tarvio::testing::TestCertificate outro =
      certificados_.issue({.commonName = "EMPRESA TESTE LTDA:" + TestCertificates::cnpjEmpresa(),
                           .serial = QByteArray::fromHex("0A55100001"),
                           .sanCnpj = TestCertificates::cnpjEmpresa()},
                          "outro");
  // From here ssl_ signs with the second certificate, while argumentos keeps passing the first
  // one's serial to the tool.
  ssl_.setNumeroSerie(outro.serial);
  const QString assinado = ssl_.Assinar(lerArquivo(kAmostra), "NFe", "infNFe");
  ASSERT_TRUE(assinado.contains(outro.der.toBase64()));
  const QString documento = root_.path() + "/assinada.xml";
  gravarArquivo(documento, assinado);
  SefazSimProcess sim(certificados_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();

  QString nfeProc;
  esperarAutorizada(executar(argumentos(tabelaServicos(sim), documento)), nfeProc);
  // Just the NFe element is compared, since the nfeProc has its own declaration and wrapper. The
  // element has to reappear character for character, or its signature would no longer hold.
  const QString nfe = ExtrairNFe(assinado);
  ASSERT_FALSE(nfe.isEmpty());
  EXPECT_TRUE(nfeProc.contains(nfe));
}

// A signed file in ISO-8859-1 is read by its declaration: the authority verifies the signature
// over the accented text, and the nfeProc, written in UTF-8, keeps it.
TEST_F(TarvioUtilEnviar, SignedFileInItsDeclaredEncodingIsSentAsWritten) {
  const QString corpo =
      tarvio::testing::sampleNFeXml({.infCpl = "ENTREGA NA RUA CONCEIÇÃO", .declaracao = false});
  // Signed as text first and encoded afterwards. An XML signature is computed over the canonical
  // form, which is UTF-8, so storing the same characters in ISO-8859-1 leaves it valid.
  const QString assinado = ExtrairNFe(ssl_.Assinar(corpo, "NFe", "infNFe"));
  ASSERT_TRUE(assinado.contains("CONCEIÇÃO"));
  const QString documento = root_.path() + "/latin1.xml";
  gravarBytes(documento, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + assinado.toLatin1());
  SefazSimProcess sim(certificados_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();

  QString nfeProc;
  esperarAutorizada(executar(argumentos(tabelaServicos(sim), documento)), nfeProc);
  EXPECT_TRUE(nfeProc.contains(assinado));
}

TEST_F(TarvioUtilEnviar, RefusesBeforeSendingWhatCannotBeSent) {
  // Running although nothing should reach it: its request list is the proof that each refusal came
  // before sending.
  SefazSimProcess sim(certificados_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString servicos = tabelaServicos(sim);
  const QString outroEmitente = root_.path() + "/outro-emitente.xml";
  gravarArquivo(outroEmitente, tarvio::testing::sampleNFeXml({.cnpjEmitente = "99887766000105"}));
  const QString semTabela = root_.path() + "/nao-existe.ini";
  const QString latin1ComoUtf8 = root_.path() + "/latin1-como-utf8.xml";
  gravarBytes(latin1ComoUtf8, amostraLatin1("UTF-8"));
  const QString codificacaoDesconhecida = root_.path() + "/desconhecida.xml";
  gravarBytes(codificacaoDesconhecida, amostraLatin1("X-TARVIO-NENHUMA"));

  // Status 2 goes with calls that lack the password or the options, status 1 with errors met while
  // handling the document, its table or its certificate.
  struct Caso {
    QStringList args;
    QString senha;
    int status;
    QString mensagem;
  } casos[] = {
      {argumentos(servicos, kAmostra), QString(), 2,
       "Defina a senha do certificado na variável de ambiente TARVIO_CERT_SENHA\n"},
      {argumentos(servicos, kAmostra), "outra senha", 1,
       "O recipiente da chave não pôde ser aberto\n"},
      {argumentos(servicos, outroEmitente), TestCertificates::password(), 1,
       "O CNPJ do Documento é diferente do CNPJ do Certificado Digital\n"},
      {argumentos(semTabela, kAmostra), TestCertificates::password(), 1,
       "Arquivo: " + semTabela + " não encontrado\n"},
      {argumentos(servicos, latin1ComoUtf8), TestCertificates::password(), 1,
       "Arquivo: " + latin1ComoUtf8 + " não é um texto válido em UTF-8\n"},
      {argumentos(servicos, codificacaoDesconhecida), TestCertificates::password(), 1,
       "Arquivo: " + codificacaoDesconhecida +
           " usa a codificação \"X-TARVIO-NENHUMA\", que não é suportada\n"},
      {{"enviar", kAmostra}, TestCertificates::password(), 2, "[--pasta PASTA] ARQUIVO.xml\n"},
  };
  for (const Caso &c : casos) {
    const Execucao e = executar(c.args, c.senha);
    EXPECT_EQ(e.status, c.status) << c.mensagem.toStdString();
    // Comparing the end lets other text come first, such as the usage lines before the last one.
    EXPECT_TRUE(e.erro.endsWith(c.mensagem)) << e.erro.toStdString();
    EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
  }
  // Counted after the loop, so this one check covers all seven cases.
  EXPECT_EQ(sim.requests().size(), 0);
  EXPECT_FALSE(QFileInfo::exists(pasta_ + "/" + tarvio::testing::sampleAccessKey() + "-nfe.xml"));
}
