/*
 * Checks how a certificate is found, opened and read, and how the issuer's document is compared
 * with its holder. The fixture's ssl searches a store folder by serial number; a few tests use
 * their own TDFeSSL fed with a PFX file or bytes. Loading happens on demand: reading
 * DadosCertificado() loads what the current settings select, and changing the serial, the password
 * or the PFX bytes unloads it. A failed load is turned into its message so that tests can compare
 * the wording.
 */
#include "SSLTestFixture.h"
#include "base/DateTime.h"
#include "nfe_engine/ssl/LoadedCertificate.h"
#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <gmock/gmock.h>
#include <openssl/pkcs12.h>

namespace tarvio::nfe_engine {
namespace {

using testing::CertificateRequest;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestCertificates;

class CertificateTest : public testing::SSLTestFixture {
protected:
  // Returns the message of a refused load, or an empty string when it succeeds, so a test
  // expecting an error also fails on success. Exceptions of other types pass through to the test.
  QString loadError() {
    try {
      ssl.CarregarCertificado();
    } catch (const base::EDFeException &e) {
      return e.message();
    }
    return {};
  }
};

TEST_F(CertificateTest, ReadsTheDataOfTheCompanyCertificate) {
  const TDadosCertificado &dados = ssl.DadosCertificado();
  const QByteArray der = certificates.empresa().der;
  EXPECT_TRUE(ssl.CertificadoLido());
  EXPECT_EQ(dados.NumeroSerie, "1A2B3C4D5E6F7081");
  EXPECT_EQ(dados.ThumbPrint,
            QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
  EXPECT_EQ(dados.DER64base, QString::fromLatin1(der.toBase64()));
  EXPECT_EQ(dados.SubjectName,
            "CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
  EXPECT_EQ(dados.IssuerName, "CN=AC Teste Tarvio, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
  // The common name is cut at the colon: the part before it is the company name, the 14 digits
  // after it the CNPJ.
  EXPECT_EQ(dados.RazaoSocial, "EMPRESA TESTE LTDA");
  EXPECT_EQ(dados.Certificadora, "AC Teste Tarvio");
  EXPECT_EQ(dados.CNPJ, "11222333000181");
  EXPECT_EQ(dados.Tipo, TSSLTipoCertificado::tpcA1);
  const base::TDateTime now = platform::SystemClock().Now();
  EXPECT_LT(dados.DataInicioValidade, now);
  // TDateTime counts days, so the end must lie between 360 and 366 days ahead; the margin absorbs
  // the time between issuing and this check.
  EXPECT_GT(dados.DataVenc, now + 360);
  EXPECT_LT(dados.DataVenc, now + 366);
}

TEST_F(CertificateTest, FindsASerialWrittenInLowerCaseWithSpaces) {
  ssl.setNumeroSerie(" 1a 2b 3c 4d 5e 6f 70 81 ");
  EXPECT_EQ(ssl.NumeroSerie(), "1A2B3C4D5E6F7081");
  EXPECT_EQ(ssl.DadosCertificado().NumeroSerie, "1A2B3C4D5E6F7081");
}

TEST_F(CertificateTest, FindsASerialWithTheDerSignByte) {
  certificates.issue(
      {.commonName = "ALTO BIT LTDA:11222333000181", .serial = QByteArray::fromHex("9F0001")},
      "alto");
  // 9F has its top bit set, so DER puts a 00 byte before it to keep the integer positive. A serial
  // typed with that byte must find the same certificate as 9F0001.
  ssl.setNumeroSerie("00 9F 00 01");
  EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, "ALTO BIT LTDA");
}

TEST_F(CertificateTest, TakesTheCnpjFromTheAlternativeNameWhenTheSubjectHasNone) {
  ssl.setNumeroSerie(certificates.somenteSan().serial);
  EXPECT_EQ(ssl.DadosCertificado().CNPJ, "99887766000105");
  EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, "EMPRESA SAN LTDA");
}

TEST_F(CertificateTest, HolderDocumentSources) {
  struct Case {
    CertificateRequest request;
    QString cnpj;
  };
  // 11222333000199 has the wrong check digits, as the valid ending is 81, so that subject is
  // passed over for the alternative name. In the person data the first 8 characters are skipped
  // and the next 11, 52998224725, are the CPF.
  const Case cases[] = {
      // The subject's digits must form a CNPJ or CPF; otherwise the alternative name is read.
      {{.commonName = "EMPRESA X:11222333000199",
        .serial = QByteArray::fromHex("C1"),
        .sanCnpj = "99887766000105"},
       "99887766000105"},
      {{.commonName = "FULANO DE TAL:12345678909", .serial = QByteArray::fromHex("C2")},
       "12345678909"},
      // ICP-Brasil person data: birth date (8), CPF (11), NIS (11), RG (15).
      {{.commonName = "FULANO DE TAL",
        .serial = QByteArray::fromHex("C3"),
        .sanPessoaFisica = "01011980529982247250000000000000123456789SSPSP"},
       "52998224725"},
      {{.commonName = "SEM DOCUMENTO", .serial = QByteArray::fromHex("C4")}, ""},
  };
  for (const Case &c : cases) {
    const auto issued = certificates.issue(c.request, c.request.serial.toHex());
    ssl.setNumeroSerie(issued.serial);
    EXPECT_EQ(ssl.DadosCertificado().CNPJ, c.cnpj) << c.request.commonName.toStdString();
  }
}

TEST_F(CertificateTest, LoadsAnExpiredCertificateAndReportsItsEnd) {
  ssl.setNumeroSerie(certificates.vencido().serial);
  // The end lies more than 29 days back and loading still succeeds: expiry is reported through
  // DataVenc, not refused here.
  EXPECT_LT(ssl.DadosCertificado().DataVenc, platform::SystemClock().Now() - 29);
}

TEST_F(CertificateTest, UnknownSerialIsNotFound) {
  ssl.setNumeroSerie("DEADBEEF");
  EXPECT_EQ(loadError(), "Certificado Série: \"DEADBEEF\", não encontrado!");
  EXPECT_FALSE(ssl.CertificadoLido());
}

TEST_F(CertificateTest, WrongPasswordIsRefusedWithoutShowingIt) {
  ssl.setSenha("senha-errada-123");
  const QString message = loadError();
  EXPECT_EQ(message, "O recipiente da chave não pôde ser aberto");
  EXPECT_THAT(message.toStdString(), Not(HasSubstr("senha-errada-123")));
}

TEST_F(CertificateTest, MissingStoreFolder) {
  ssl.StoreName = "Outra";
  EXPECT_EQ(loadError(), "TDFeWinCrypt. Erro ao abrir StoreName: Outra Location: 2");
}

TEST_F(CertificateTest, PfxSources) {
  TDFeSSL other;
  other.setSSLLib(TSSLLib::libOpenSSL);
  other.setSenha(TestCertificates::password());
  const auto loadError = [&other] {
    try {
      other.CarregarCertificado();
    } catch (const base::EDFeException &e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_EQ(loadError(), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
  other.setArquivoPFX(certificates.somenteSan().pfxPath);
  EXPECT_EQ(other.DadosCertificado().RazaoSocial, "EMPRESA SAN LTDA");
  other.setDadosPFX(certificates.empresa().pkcs12); // bytes come before a file
  EXPECT_FALSE(other.CertificadoLido());
  EXPECT_EQ(other.DadosCertificado().RazaoSocial, "EMPRESA TESTE LTDA");
  // ArquivoPFX still names a good file, yet the bad bytes are reported: there is no falling back
  // from one source to the other.
  other.setDadosPFX("not a PKCS#12 file");
  EXPECT_EQ(loadError(), "Estrutura de Chave obtida no Provedor de Criptografia está corrompida");

  const QString missing = root.path() + "/nao-existe.pfx";
  // The bytes must be emptied first, or they would be used ahead of the file and the missing path
  // never tried.
  other.setDadosPFX({});
  other.setArquivoPFX(missing);
  EXPECT_EQ(loadError(), "Arquivo: " + missing + " não encontrado");
}

// The company certificate with its MAC iteration count set to 2^31-1: deriving the MAC key alone
// would take hours.
QByteArray withAbsurdMacIterations(const QByteArray &pkcs12) {
  // d2i_PKCS12 advances the pointer it is given, hence the separate variable.
  const unsigned char *in = reinterpret_cast<const unsigned char *>(pkcs12.constData());
  PKCS12 *p12 = d2i_PKCS12(nullptr, &in, pkcs12.size());
  EXPECT_NE(p12, nullptr);
  const ASN1_INTEGER *iterations = nullptr;
  // The get0 call hands out a pointer into p12 itself, so writing through the cast below changes
  // the structure that is encoded again; iterations must not be freed.
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iterations, p12);
  EXPECT_NE(iterations, nullptr);
  ASN1_INTEGER_set(const_cast<ASN1_INTEGER *>(iterations), 0x7fffffff);
  unsigned char *out = nullptr;
  const int size = i2d_PKCS12(p12, &out);
  QByteArray result(reinterpret_cast<const char *>(out), size);
  OPENSSL_free(out);
  PKCS12_free(p12);
  return result;
}

TEST_F(CertificateTest, AnAbsurdIterationCountIsRefusedAtOnceNamingTheFile) {
  const QByteArray hostile = withAbsurdMacIterations(certificates.empresa().pkcs12);
  // The file goes into the folder that ssl searches, so a lookup by serial runs into it; the load
  // stops there with an error naming the file.
  const QString inStore = root.path() + "/Certificados/My/aa-hostil.pfx";
  QFile file(inStore);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(hostile);
  file.close();

  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_EQ(loadError(), "Certificado recusado: " + inStore +
                             " pede um número de iterações acima de 1000000 para a senha");
  TDFeSSL byFile;
  byFile.setSSLLib(TSSLLib::libOpenSSL);
  byFile.setSenha(TestCertificates::password());
  byFile.setArquivoPFX(inStore);
  try {
    byFile.CarregarCertificado();
    ADD_FAILURE() << "the hostile file was loaded";
  } catch (const base::EDFeException &e) {
    EXPECT_THAT(e.message().toStdString(), HasSubstr(inStore.toStdString()));
  }
  // Both loads together must stay under a second, which shows that the count, 2147483647 against a
  // limit of 1000000, is refused before the key is derived.
  EXPECT_LT(elapsed.elapsed(), 1000);
}

TEST_F(CertificateTest, ChangingPasswordOrSerialUnloads) {
  ssl.CarregarCertificado();
  // Setting the same password again still unloads.
  ssl.setSenha(TestCertificates::password());
  EXPECT_FALSE(ssl.CertificadoLido());
  ssl.CarregarCertificado();
  ssl.setNumeroSerie(certificates.somenteSan().serial);
  EXPECT_FALSE(ssl.CertificadoLido());
  EXPECT_EQ(ssl.DadosCertificado().CNPJ, "99887766000105");
}

TEST_F(CertificateTest, GivesTheTransportTheCertificateAndKey) {
  const LoadedCertificate &loaded = ssl.GetCertContextWinApi();
  EXPECT_NE(loaded.certificate(), nullptr);
  EXPECT_NE(loaded.privateKey(), nullptr);
}

TEST_F(CertificateTest, IssuerCnpjAgainstCertificate) {
  struct Case {
    const char *documento;
    const char *error; // empty: accepted
  };
  // The comparison uses the first 8 digits, so 11222333000262 passes for the holder
  // 11222333000181. Check digits come first: 11222333000199 shares those 8 digits and is still
  // refused.
  const Case cases[] = {
      {"11222333000181", ""},
      {"11.222.333/0002-62", ""}, // branch office of the same company
      {"99887766000105", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
      {"11222333000199", "Erro CNPJ Documento: CNPJ 11222333000199 inválido: dígitos verificadores "
                         "não conferem"},
      {"12345678909", ""}, // a CPF is not compared
      {"", ""},
  };
  for (const Case &c : cases) {
    QString error;
    try {
      ssl.ValidarCNPJCertificado(QString::fromUtf8(c.documento));
    } catch (const base::EDFeException &e) {
      error = e.message();
    }
    EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.documento;
  }
}

TEST_F(CertificateTest, CertificateWithACpfIsNotComparedWithTheIssuer) {
  const auto pf = certificates.issue(
      {.commonName = "FULANO DE TAL:12345678909", .serial = QByteArray::fromHex("C5")}, "pf");
  // The holder has a CPF, so there is no CNPJ to compare and that of another company is accepted.
  ssl.setNumeroSerie(pf.serial);
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("99887766000105"));
}

} // namespace
} // namespace tarvio::nfe_engine
