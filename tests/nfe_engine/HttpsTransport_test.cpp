/*
 * Drives the HTTPS transport against a SEFAZ test double started as a SefazSimProcess. The fixture
 * makes a test CA and certificates in a temporary folder and points the transport at them; a test
 * then varies a setting, the address or the double's scenario and compares the answer, the codes
 * left in the transport or the exception text. The double's request count shows whether a request
 * really got through to it, which an error text alone cannot prove. One test goes through TDFeSSL
 * instead of the transport, and the last ones check redirect and error-text helpers without any
 * network.
 */
#include "nfe_engine/ws/HttpsTransport.h"

#include "base/CFree.h"
#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/HttpRedirect.h"
#include "nfe_engine/ws/TDFeHttpCurl.h"
#include "nfe_engine/ws/TransportErrorText.h"

#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using namespace tarvio::nfe_engine;
using tarvio::base::EDFeException;
using tarvio::testing::SefazSimProcess;
using tarvio::testing::SefazSimScenario;
using tarvio::testing::TestCertificates;

namespace {

const QString soapAction =
    "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF";

// A status query as the web-service client sends it (homologation, a key the double never saw).
const QString consulta =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">"
    "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
    "<xServ>CONSULTAR</xServ><chNFe>35260311222333000181550010000000011123456780</chNFe>"
    "</consSitNFe></nfeDadosMsg></soap12:Body></soap12:Envelope>";

using X509Ptr = tarvio::base::CPtr<X509, X509_free>;
using PkeyPtr = tarvio::base::CPtr<EVP_PKEY, EVP_PKEY_free>;
using BioPtr = tarvio::base::CPtr<BIO, BIO_free>;

// EXPECT_TRUE does not stop the function: if the file cannot be opened, the failure is recorded
// and an empty BIO is returned, from which the PEM readers get null.
BioPtr readPem(const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray pem = file.readAll();
  // The memory BIO reads a copy, so the bytes need not outlive this function.
  BioPtr bio(BIO_new(BIO_s_mem()));
  BIO_write(bio.get(), pem.constData(), static_cast<int>(pem.size()));
  return bio;
}

X509Ptr readCertificate(const QString &path) {
  // The temporary BIO lives until the whole expression is done, so it outlasts the PEM call; the
  // returned certificate belongs to the caller.
  return X509Ptr(PEM_read_bio_X509(readPem(path).get(), nullptr, nullptr, nullptr));
}

PkeyPtr readKey(const QString &path) {
  // With neither callback nor password, OpenSSL would ask for the password of an encrypted key on
  // the terminal, so the key file has to be unencrypted.
  return PkeyPtr(PEM_read_bio_PrivateKey(readPem(path).get(), nullptr, nullptr, nullptr));
}

// A port on 127.0.0.1 where nothing listens.
int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialised, so the port is 0 and bind lets the system pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address);
  socklen_t size = sizeof address;
  // The chosen port can only be read while the socket is open, hence before close. As listen is
  // never called, a connection to that port is refused.
  getsockname(s, reinterpret_cast<sockaddr *>(&address), &size);
  close(s);
  return ntohs(address.sin_port);
}

// Leaves the transport ready for a successful request: the test CA sits in the extra roots folder
// and the company certificate with its key is the client identity. Tests take one of these away to
// provoke a failure.
class HttpsRequest : public ::testing::Test {
protected:
  HttpsRequest()
      : certificates_(root_.path()), certificate_(readCertificate(certificates_.empresa().certPem)),
        key_(readKey(certificates_.empresa().keyPem)) {
    QDir().mkpath(root_.path() + "/raizes");
    QFile::copy(certificates_.caPem(), root_.path() + "/raizes/ca-teste.pem");
    http_.Settings.extraRootsFolder = root_.path() + "/raizes";
    // Only raw pointers are handed over; the certificate and the key stay owned by the fixture.
    http_.Settings.clientIdentity = {certificate_.get(), key_.get()};
  }

  // Sends and returns the exception text, or "" when the request succeeded.
  QString failureOf(const QString &url, const QString &body = consulta) {
    try {
      // The final true turns on the status check, which makes an HTTP error status throw.
      // Exceptions of other types are not caught here and fail the test.
      http_.Enviar(body, url, soapAction, "", "", true);
    } catch (const EDFeException &e) {
      return e.message();
    }
    return QString();
  }

  // The declaration order matters. Each member is initialised from the ones above it, folder
  // first, then certificates, then the objects read from them. Destruction runs backwards, so the
  // transport goes before the certificate and key it points to.
  tarvio::testing::TempRoot root_;
  TestCertificates certificates_;
  X509Ptr certificate_;
  PkeyPtr key_;
  HttpsTransport http_;
};

} // namespace

TEST_F(HttpsRequest, PostsTheEnvelopeWithTheClientCertificate) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString answer =
      http_.Enviar(consulta, sim.url("NFeConsultaProtocolo4"), soapAction, "", "", true);
  // Besides returning the body, Enviar leaves status, method, media type and response headers in
  // the transport, where they describe the latest request.
  EXPECT_EQ(http_.FpHTTPResultCode, 200);
  EXPECT_EQ(http_.FMethod, "POST");
  EXPECT_EQ(http_.FMimeType, "application/soap+xml; charset=utf-8");
  EXPECT_TRUE(answer.contains("<retConsSitNFe versao=\"4.00\"")) << answer.toStdString();
  // The double gives 217 for a key it does not know, so this status shows that the envelope
  // arrived and was read, not merely that something answered.
  EXPECT_TRUE(answer.contains("<cStat>217</cStat>")) << answer.toStdString();
  EXPECT_TRUE(http_.FHeaderResp.join('\n').contains("application/soap+xml", Qt::CaseInsensitive));

  // The double checks the SOAPAction header it receives against the operation.
  try {
    http_.Enviar(consulta, sim.url("NFeConsultaProtocolo4"), soapAction + "X", "", "", true);
    ADD_FAILURE() << "a wrong SOAP action was answered";
  } catch (const EDFeException &e) {
    EXPECT_TRUE(e.message().contains("Erro HTTP: 500")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("SOAPAction invalida")) << e.message().toStdString();
  }
  // The request answered with status 500 counts too, since it got past the TLS handshake.
  EXPECT_EQ(sim.requests().size(), 2);
}

TEST_F(HttpsRequest, ServerAndClientMustBeTrusted) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString url = sim.url("NFeConsultaProtocolo4");

  // The test CA is not among the system's roots: without the extra folder the server is refused.
  http_.Settings.extraRootsFolder.clear();
  const QString untrusted = failureOf(url);
  EXPECT_TRUE(untrusted.startsWith("Erro Interno: 12045\r\nErro HTTP: 0\r\nURL: " + url +
                                   "\r\n"
                                   "Erro: 12045 - Certificado raiz não é confiável pelo provedor "
                                   "de confiança\r\n"))
      << untrusted.toStdString();

  // The server is trusted again and only the client identity is missing, so the failure must no
  // longer carry 12045. The exact code is left open; what matters is that no HTTP status was
  // received.
  http_.Settings.extraRootsFolder = root_.path() + "/raizes";
  http_.Settings.clientIdentity = {};
  const QString anonymous = failureOf(url);
  EXPECT_TRUE(anonymous.contains("\r\nErro HTTP: 0\r\n")) << anonymous.toStdString();
  EXPECT_FALSE(anonymous.contains("12045")) << anonymous.toStdString();

  // A certificate without a key and a certificate with a key that does not belong to it are told
  // apart, as 12185 and 12186.
  http_.Settings.clientIdentity = {certificate_.get(), nullptr};
  EXPECT_TRUE(failureOf(url).contains("Erro: 12185 - O contexto para o certificado de cliente"));
  // Kept in a local variable because clientIdentity holds just the raw pointer, which must stay
  // valid until the request below is over.
  const auto otherKey = readKey(certificates_.servidor().keyPem);
  http_.Settings.clientIdentity = {certificate_.get(), otherKey.get()};
  EXPECT_TRUE(failureOf(url).contains(
      "Erro: 12186 - Falha ao obter a Chave Privada do Certificado para comunicação segura"));
  // Only the request with the trusted certificate and its key got as far as an answer.
  EXPECT_EQ(sim.requests().size(), 0);
}

TEST_F(HttpsRequest, HttpErrorsCarryStatusAndBody) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "500"});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString url = sim.url("NFeConsultaProtocolo4");
  const QString text = failureOf(url);
  // An HTTP error has internal code 0 and no "Erro:" line; after the three header lines and a
  // blank line the response body follows unchanged.
  EXPECT_TRUE(text.startsWith("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + url + "\r\n\r\n<?xml"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("Erro interno no servidor da SEFAZ simulada</soap:Text></soap:Reason>"
                            "</soap:Fault></soap:Body></soap:Envelope>"))
      << text.toStdString();
  // The status is recorded even though the call ended in an exception.
  EXPECT_EQ(http_.FpHTTPResultCode, 500);

  // Without the status check the fault body is the answer.
  EXPECT_TRUE(http_.Enviar(consulta, url, soapAction, "", "", false).contains("soap:Fault"));
}

TEST_F(HttpsRequest, ConnectionFailuresAreClassified) {
  const QString url =
      QStringLiteral("https://127.0.0.1:%1/ws/NFeConsultaProtocolo4").arg(closedPort());
  EXPECT_EQ(failureOf(url), "Erro Interno: 12029\r\nErro HTTP: 0\r\nURL: " + url +
                                "\r\nErro: 12029 - Conexão com o Servidor falhou\r\n");
  EXPECT_EQ(http_.FpInternalErrorCode, 12029);

  // The .invalid top-level domain is reserved and never resolves, so the name lookup itself has to
  // fail.
  EXPECT_TRUE(failureOf("https://servidor.invalid/ws")
                  .contains("Erro: 12007 - O nome do servidor não pode ser resolvido"));

  SefazSimProcess dropping(certificates_, SefazSimScenario{.scenario = "queda"});
  ASSERT_TRUE(dropping.started()) << dropping.error().toStdString();
  const QString dropped = failureOf(dropping.url("NFeConsultaProtocolo4"));
  // A dropped connection may surface as 12030 or as 12031 and both are accepted, but it must never
  // look like an HTTP answer.
  EXPECT_TRUE(dropped.contains("\r\nErro HTTP: 0\r\n")) << dropped.toStdString();
  EXPECT_TRUE(dropped.contains("Erro: 12030 - ") || dropped.contains("Erro: 12031 - "))
      << dropped.toStdString();
}

TEST_F(HttpsRequest, AnAnswerSlowerThanTheTimeOutFails) {
  // The delay of 4000 ms lies far beyond the upper bound of 1900 ms checked below, so a return
  // within the window cannot come from the answer.
  SefazSimProcess sim(certificates_, SefazSimScenario{.scenario = "atraso", .delayMs = 4000});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  // 1.2 s lies between curl's once-a-second progress calls: a time-out checked only at those
  // calls gives up at 2 s; measured on its own clock it gives up at 1.2 s (the margin is for a
  // loaded machine).
  http_.Settings.TimeOut = 1200;
  QElapsedTimer clock;
  // Started after the double is up, so its start time is not measured.
  clock.start();
  const QString text = failureOf(sim.url("NFeConsultaProtocolo4"));
  EXPECT_TRUE(text.contains("\r\nErro: 12002 - TimeOut de Requisição\r\n")) << text.toStdString();
  EXPECT_GE(clock.elapsed(), 1200);
  EXPECT_LT(clock.elapsed(), 1900);
}

TEST_F(HttpsRequest, TlsVersionFollowsSSLType) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.tls = "1.3"});
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString url = sim.url("NFeConsultaProtocolo4");
  struct Case {
    TSSLType type;
    bool accepted;
  };
  // With the double set to TLS 1.3, acceptance tells whether a setting allows that version. The
  // names are a poor guide: LT_all is refused, while LT_SSLv3 and LT_SSLv2 get through.
  const Case cases[] = {{TSSLType::LT_TLSv1_3, true}, {TSSLType::LT_TLSv1_2, false},
                        {TSSLType::LT_all, false},    {TSSLType::LT_SSLv3, true},
                        {TSSLType::LT_SSLv2, true},   {TSSLType::LT_TLSv1, false}};
  for (const Case &c : cases) {
    // The same transport serves all cases, so a changed SSLType has to take effect on the next
    // request.
    http_.Settings.SSLType = c.type;
    const QString text = failureOf(url);
    EXPECT_EQ(text.isEmpty(), c.accepted) << static_cast<int>(c.type) << text.toStdString();
    if (!c.accepted) {
      EXPECT_TRUE(text.contains("Erro: 12157 - Erro relacionado ao Canal Seguro"))
          << text.toStdString();
    }
  }
}

TEST_F(HttpsRequest, RedirectsAreFollowedByTheirRules) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString base = QStringLiteral("https://127.0.0.1:%1").arg(sim.port());

  // 307 repeats the POST with its body at the new address.
  const QString answer = http_.Enviar(consulta, base + "/mover/307?para=/ws/NFeConsultaProtocolo4",
                                      soapAction, "", "", true);
  EXPECT_TRUE(answer.contains("<cStat>217</cStat>"));
  // After a followed redirect FURL holds the final address, not the one passed in.
  EXPECT_EQ(http_.FURL, base + "/ws/NFeConsultaProtocolo4");

  // 302 after a POST and 303 become a GET without body, which the service does not answer.
  for (const QString status : {"302", "303"}) {
    const QString text =
        failureOf(base + "/mover/" + status + "?para=" + base + "/ws/NFeConsultaProtocolo4");
    EXPECT_TRUE(text.startsWith("Erro Interno: 0\r\nErro HTTP: 404\r\n")) << text.toStdString();
  }

  // A loop stops after ten redirections; the last redirect answer is the result.
  sim.requests();
  const int before = sim.requests().size();
  // Without a para target the double's redirect leads into a loop.
  const QString loop = failureOf(base + "/mover/301");
  EXPECT_TRUE(loop.startsWith("Erro Interno: 0\r\nErro HTTP: 301\r\n")) << loop.toStdString();
  // The first request plus the ten redirections that were followed.
  EXPECT_EQ(sim.requests().size() - before, 11);
}

// The envelope carries the signed document and the answer decides what is recorded: plain http
// and other servers are never reached, not even through a redirect.
TEST_F(HttpsRequest, PlainHttpAndRedirectsToAnotherServerAreRefused) {
  SefazSimProcess sim(certificates_);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();
  const QString port = QString::number(sim.port());
  const QString base = "https://127.0.0.1:" + port;
  const int before = sim.requests().size();

  const QString plain = failureOf("http://127.0.0.1:" + port + "/ws/NFeConsultaProtocolo4");
  EXPECT_TRUE(plain.startsWith("Erro Interno: 0\r\nErro HTTP: 0\r\nURL: http://127.0.0.1:"))
      << plain.toStdString();
  EXPECT_TRUE(plain.contains("Endereço recusado: só endereços https são aceitos"));
  EXPECT_EQ(sim.requests().size(), before);

  // Each target departs from the starting address in one point: the scheme, the host name and the
  // port. The name localhost is refused although it means the same machine, because the addresses
  // are compared and not where they lead.
  const struct {
    QString target;
  } refused[] = {{"http://127.0.0.1:" + port + "/ws/NFeConsultaProtocolo4"},
                 {"https://localhost:" + port + "/ws/NFeConsultaProtocolo4"},
                 {"https://127.0.0.1:1/ws/NFeConsultaProtocolo4"}};
  for (const auto &c : refused) {
    const int sent = sim.requests().size();
    const QString text = failureOf(base + "/mover/307?para=" + c.target);
    // The refused redirect answer is itself the result, so status 307 and the original URL are
    // reported, followed by the target that was turned down.
    EXPECT_TRUE(text.startsWith("Erro Interno: 0\r\nErro HTTP: 307\r\nURL: " + base + "/mover/"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Redirecionamento recusado: só se segue para https no mesmo "
                              "servidor: " +
                              c.target))
        << text.toStdString();
    // Only the first request arrived. The localhost target names the double's own port, so
    // following it could have raised this to 2.
    EXPECT_EQ(sim.requests().size() - sent, 1) << c.target.toStdString();
  }
}

TEST_F(HttpsRequest, AnHttpsUrlWithoutPortGoesTo443) {
  SefazSimProcess sim(certificates_, SefazSimScenario{.port = 443});
  // Binding port 443 usually needs privileges, and another program may hold it, so the test is
  // skipped rather than failed.
  if (!sim.started())
    GTEST_SKIP() << "port 443 not available here: " << sim.error().toStdString();
  http_.Settings.SSLType = TSSLType::LT_TLSv1_2;
  const QString answer = http_.Enviar(consulta, "https://127.0.0.1/ws/NFeConsultaProtocolo4",
                                      soapAction, "", "", true);
  EXPECT_TRUE(answer.contains("<retConsSitNFe"));
  EXPECT_EQ(sim.requests().size(), 1);
}

// The program's way: TDFeSSL with libWinCrypt sends through this back-end, presenting the
// certificate it found in the store by serial number; the extra roots sit beside the store.
TEST(TDFeHttpCurl, TheFacadeSendsWithTheStoreCertificate) {
  tarvio::testing::TempRoot root;
  const TestCertificates certificates(root.path());
  // The folder comes from the back-end itself, since the facade offers this test no Settings
  // object in which to name another.
  QDir().mkpath(TDFeHttpCurl::pastaRaizesAdicionais());
  QFile::copy(certificates.caPem(), TDFeHttpCurl::pastaRaizesAdicionais() + "/ca-teste.pem");
  SefazSimProcess sim(certificates);
  ASSERT_TRUE(sim.started()) << sim.error().toStdString();

  // Registered before the facade is created, so the back-end is available by the time libWinCrypt
  // is chosen and the first request goes out.
  registrarTDFeHttpCurl();
  TDFeSSL ssl;
  ssl.setSSLLib(TSSLLib::libWinCrypt);
  ssl.setNumeroSerie(certificates.empresa().serial);
  ssl.setSenha(TestCertificates::password());
  const QString answer = ssl.Enviar(consulta, sim.url("NFeConsultaProtocolo4"), soapAction);
  EXPECT_TRUE(answer.contains("<cStat>217</cStat>")) << answer.toStdString();

  // The facade keeps its serial number and password; switching this off merely stops the
  // certificate from being presented, and the double then ends the connection without an HTTP
  // status.
  ssl.UseCertificateHTTP = false;
  try {
    ssl.Enviar(consulta, sim.url("NFeConsultaProtocolo4"), soapAction);
    ADD_FAILURE() << "the double answered a request without client certificate";
  } catch (const EDFeException &e) {
    EXPECT_TRUE(e.message().contains("\r\nErro HTTP: 0\r\n")) << e.message().toStdString();
  }
  EXPECT_EQ(sim.requests().size(), 1);
}

TEST(HttpRedirect, LocationRules) {
  const QString url = "https://h.example/ws/NfeAutorizacao4.asmx";
  struct Case {
    const char *location, *expected;
  };
  const Case cases[] = {
      {"https://outro.example/x.asmx", "https://outro.example/x.asmx"},
      {" //outro.example/x ; charset", "https://outro.example/x"},
      {"www.outro.example/x", "https://www.outro.example/x"},
      {"NfeAutorizacao4b.asmx", "https://h.example/ws/NfeAutorizacao4b.asmx"},
      {"/raiz/x.asmx", "https://h.example/raiz/x.asmx"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(redirectTarget(url, c.location), c.expected) << c.location;
  // The result depends on status and method together: 303 says yes even for a GET, 302 does for a
  // POST, 307 keeps the POST, and 301 leaves a GET alone.
  EXPECT_TRUE(redirectBecomesGet(303, "GET"));
  EXPECT_TRUE(redirectBecomesGet(302, "POST"));
  EXPECT_FALSE(redirectBecomesGet(307, "POST"));
  EXPECT_FALSE(redirectBecomesGet(301, "GET"));
  // The value is wrapped in quotes and an inner quote is doubled, not escaped with a backslash.
  EXPECT_EQ(soapActionHeaderValue("urn:a\"b"), "\"urn:a\"\"b\"");
}

TEST(HttpTransportText, DescriptionLeavesOutWhatIsMissing) {
  EXPECT_EQ(transportErrorDescription(0, ""), "");
  EXPECT_EQ(transportErrorDescription(0, "falhou"), "Erro: falhou");
  // Code and text are joined by a dash; with code 0 the number and the dash are both left out, and
  // with no text either the whole description is empty.
  EXPECT_EQ(transportErrorDescription(12031, httpClientErrorText(12031)),
            "Erro: 12031 - A conexão com o servidor foi redefinida");
  // A code without a known text yields an empty string, not a placeholder.
  EXPECT_EQ(httpClientErrorText(12004), "");
}
