// The engine end to end, driven only through TMotorNFe as the issuing pipeline drives it: its own
// security service signs with the company certificate of the store, the settings reach it, and
// the batch goes to the SEFAZ test double and comes back authorised or rejected.
#include "nfe_engine/MotorNFe.h"

#include "base/Exception.h"
#include "nfe_engine/ArquivoXML.h"

#include "NFeExemplo.h"
#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::nfe_engine;
using tarvio::base::EDFeException;
using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;
using tarvio::testing::TestCertificates;

namespace {

// An unreadable file yields an empty string, so a missing document shows up as a failed comparison
// in the caller.
QString readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class MotorNFeEnvioTest : public ::testing::Test {
protected:
  // The engine as the company set-up leaves it: store certificate by serial (typed in lower case
  // with blanks), libWinCrypt, TLS 1.2, the test CA trusted through the extra-roots setting only.
  MotorNFeEnvioTest() : certificates_(root_.path()) {
    pasta_ = root_.path() + "/XML";
    raizes_ = root_.path() + "/raizes-sefaz";
    QDir().mkpath(raizes_);
    QFile::copy(certificates_.caPem(), raizes_ + "/ca.pem");

    exemplo::ConfigurarMotor(motor_, pasta_, tarvio::testing::schemasFolder());
    TConfiguracoes &c = motor_.Configuracoes;
    c.Geral.setSSLLib(TSSLLib::libWinCrypt);
    // The TLS version is set on the security service directly, whereas the library, certificate
    // and web-service values go through Configuracoes.
    motor_.SSL.SSLType = TSSLType::LT_TLSv1_2;
    c.WebServices.UF = "SP";
    c.WebServices.setIntervaloTentativas(1000);
    c.WebServices.setTentativas(5);
    c.WebServices.setTimeOut(5000);
    c.WebServices.PathRaizesAdicionais = raizes_;
    QString serial = certificates_.empresa().serial.toLower();
    // Working from the end keeps the positions still to come valid: 0a1b2c first becomes 0a1b 2c,
    // then 0a 1b 2c. Stopping above 0 avoids a leading blank.
    for (qsizetype i = serial.size() - 2; i > 0; i -= 2)
      serial.insert(i, ' ');
    c.Certificados.setNumeroSerie(serial);
    c.Certificados.setSenha(TestCertificates::password());
  }

  // Call this once the double is running, because the addresses contain its port. A failed ASSERT
  // leaves only this function, so the calling test goes on.
  void usar(const SefazSimProcess &sim) {
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    // The section name contains the SP set as UF in the constructor, and each key joins a service
    // name with its layout version.
    motor_.Configuracoes.WebServices.Params = {
        "[NFe_SP_H]",
        "NfeAutorizacao_4.00=" + sim.url("NFeAutorizacao4"),
        "NfeRetAutorizacao_4.00=" + sim.url("NFeRetAutorizacao4"),
        "NfeConsultaProtocolo_4.00=" + sim.url("NFeConsultaProtocolo4"),
    };
  }

  // Filled, signed, validated and written under its key, as the pipeline leaves it.
  NotaFiscal &notaPronta() {
    NotaFiscal &n = motor_.NotasFiscais.Add();
    exemplo::PreencherNFe(n.NFe, exemplo::Regime::Normal, 2);
    // The issuer has to match the certificate's CNPJ and must be set before Assinar, since a later
    // change to the signed content would break the signature.
    n.NFe.Emit.CNPJCPF = TestCertificates::cnpjEmpresa();
    motor_.NotasFiscais.Assinar();
    motor_.NotasFiscais.Validar();
    EXPECT_TRUE(n.GravarXML());
    return n;
  }

  // Returns the text of the exception from Enviar. If nothing is thrown, the fixed text "no
  // exception" makes the caller's comparison fail with a readable message.
  QString falhaDoEnvio() {
    try {
      motor_.Enviar(0);
    } catch (const EDFeException &e) {
      return e.message();
    }
    return QStringLiteral("no exception");
  }

  // Uses the engine's own security service but names the schema of the authorised form, the
  // document together with its protocol, instead of the bare note.
  bool validoContraProcNFe(const QString &xml, QString &problema) {
    return motor_.SSL.Validar(xml, tarvio::testing::schemasFolder() + "/procNFe_v4.00.xsd",
                              problema);
  }

  // The order matters: the certificates need the folder, and the engine, declared last, is
  // destroyed first, while the files it uses still exist.
  tarvio::testing::TempRoot root_;
  TestCertificates certificates_;
  QString pasta_;
  QString raizes_;
  TMotorNFe motor_;
};

} // namespace

TEST_F(MotorNFeEnvioTest, SignedDocumentComesBackAuthorisedAndTheQueryFindsItsProtocol) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "105", .pending = 1});
  usar(sim);
  NotaFiscal &n = notaPronta();
  const QString arquivo = pasta_ + "/" + n.NumID() + "-nfe.xml";
  ASSERT_TRUE(QFile::exists(arquivo));
  EXPECT_EQ(motor_.SSL.DadosCertificado().CNPJ, TestCertificates::cnpjEmpresa());

  EXPECT_TRUE(motor_.Enviar(0));
  const TProcNFe &proc = n.NFe.procNFe;
  EXPECT_EQ(proc.cStat, 100);
  EXPECT_TRUE(TMotorNFe::CstatConfirmada(proc.cStat));
  EXPECT_EQ(proc.chNFe, n.NumID());
  EXPECT_TRUE(QRegularExpression("^135\\d{12}$").match(proc.nProt).hasMatch())
      << proc.nProt.toStdString();
  // The digest in the protocol equals the one in the signature, which ties the authorisation to
  // exactly the document that was signed.
  EXPECT_EQ(proc.digVal, n.NFe.signature.DigestValue);
  EXPECT_EQ(motor_.Status(), TStatusNFe::stIdle);

  // Authorisation replaces the bare signed note with a wrapper that holds note and protocol. The
  // memory copy and the file under the same key must both change, or they would disagree.
  EXPECT_TRUE(n.XMLOriginal.startsWith(kDeclaracaoUTF8 + "<nfeProc versao=\"4.00\""));
  EXPECT_TRUE(n.XMLOriginal.endsWith(proc.XML_prot + "</nfeProc>"));
  QString problema;
  EXPECT_TRUE(validoContraProcNFe(n.XMLOriginal, problema)) << problema.toStdString();
  EXPECT_EQ(readFile(arquivo), n.XMLOriginal);

  // The query stores its result again, so the file is read and validated a second time: it must
  // still hold the protocol and fit the schema.
  EXPECT_TRUE(motor_.Consultar());
  EXPECT_EQ(motor_.WebServices.Consulta.cStat, 100);
  EXPECT_EQ(motor_.WebServices.Consulta.Protocolo, proc.nProt);
  EXPECT_EQ(n.NFe.procNFe.nProt, proc.nProt);
  const QString consultado = readFile(arquivo);
  EXPECT_TRUE(consultado.contains("<nProt>" + proc.nProt + "</nProt>"));
  EXPECT_TRUE(validoContraProcNFe(consultado, problema)) << problema.toStdString();
}

TEST_F(MotorNFeEnvioTest, RejectionLeavesTheSignedDocumentWithTheAuthoritysStatus) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "539"});
  usar(sim);
  NotaFiscal &n = notaPronta();
  // Copied before sending, so that the comparisons below can show that the rejection changed
  // neither the text in memory nor the file.
  const QString assinado = n.XMLOriginal;
  const QString motivo = "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso";

  EXPECT_EQ(falhaDoEnvio(), "Nota(s) não confirmadas:\r\n1234->539-" + motivo + "\r\n");
  EXPECT_EQ(n.NFe.procNFe.cStat, 539);
  EXPECT_EQ(n.NFe.procNFe.xMotivo, motivo);
  EXPECT_EQ(n.XMLOriginal, assinado);
  EXPECT_EQ(readFile(pasta_ + "/" + n.NumID() + "-nfe.xml"), assinado);
  // The engine must return to idle even when Enviar ends in an exception.
  EXPECT_EQ(motor_.Status(), TStatusNFe::stIdle);
}

// Each new assignment in Configuracoes reaches the engine's own security service at its next use.
TEST_F(MotorNFeEnvioTest, SettingsReachTheSecurityServiceAtItsNextUse) {
  SefazSimProcess sim(certificates_);
  usar(sim);
  notaPronta();
  EXPECT_EQ(motor_.SSL.SSLLib(), TSSLLib::libWinCrypt);
  // The fixture entered this serial in lower case with blanks; the service reports it in the
  // certificate's own form.
  EXPECT_EQ(motor_.SSL.NumeroSerie(), certificates_.empresa().serial);
  EXPECT_EQ(motor_.SSL.DadosCertificado().NumeroSerie, certificates_.empresa().serial);

  // Nothing is called on the security service here: the new serial has to be picked up by the next
  // signing, which loads the other certificate.
  motor_.Configuracoes.Certificados.setNumeroSerie(certificates_.vencido().serial);
  motor_.NotasFiscais.Assinar();
  EXPECT_EQ(motor_.SSL.DadosCertificado().NumeroSerie, certificates_.vencido().serial);

  motor_.Configuracoes.Certificados.setNumeroSerie(certificates_.empresa().serial);
  // The serial stays the same and only the password changes, so a service that reused the
  // certificate already unlocked would sign without complaint.
  motor_.Configuracoes.Certificados.setSenha("outra senha");
  try {
    motor_.NotasFiscais.Assinar();
    ADD_FAILURE() << "a wrong password unlocked the certificate";
  } catch (const EDFeException &e) {
    EXPECT_EQ(e.message(), "O recipiente da chave não pôde ser aberto");
  }
  motor_.Configuracoes.Certificados.setSenha(TestCertificates::password());

  // Without the extra roots the double's certificate is not trusted.
  motor_.Configuracoes.WebServices.PathRaizesAdicionais.clear();
  const QString semRaiz = falhaDoEnvio();
  EXPECT_TRUE(semRaiz.contains("\r\nErro HTTP: 0\r\n") &&
              semRaiz.contains("Erro: 12045 - Certificado raiz não é confiável"))
      << semRaiz.toStdString();
  // The trust failure happens during the handshake, so the double has answered nothing so far.
  EXPECT_EQ(sim.requests().size(), 0);

  // Restoring the folder is enough for the same engine and the same note to succeed, so the
  // earlier failures left nothing behind that blocks sending.
  motor_.Configuracoes.WebServices.PathRaizesAdicionais = raizes_;
  EXPECT_TRUE(motor_.Enviar(0));
}
