#include "SSLTestFixture.h"
#include "base/CFree.h"
#include "nfe_engine/ssl/LoadedCertificate.h"

#include <QCryptographicHash>
#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <thread>

namespace tarvio::nfe_engine {
namespace {

using testing::TestCertificates;

// An empty result means that nothing was thrown. Exceptions of other types pass through and fail
// the calling test.
QString errorOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const base::EDFeException &e) {
    return e.message();
  }
  return {};
}

TEST(DFeSSLLibs, ChoosingALibSetsTheThreeBackendsAndBack) {
  TDFeSSL ssl;
  ssl.setSSLLib(TSSLLib::libWinCrypt);
  EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
  EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
  // Encryption alone now differs from the WinCrypt set, so the overall choice reads as custom
  // until the HTTP back end follows.
  ssl.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
  ssl.setSSLHttpLib(TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(ssl.SSLLib(), TSSLLib::libOpenSSL);
  ssl.setSSLLib(TSSLLib::libNone);
  EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryNone);
  EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
}

TEST(DFeSSLLibs, DisabledBackendsRaiseAndChangeNothing) {
  TDFeSSL ssl;
  // Starts from a known working set so that a half-applied choice would show in the checks after
  // each refusal.
  ssl.setSSLLib(TSSLLib::libWinCrypt);
  const struct {
    std::function<void()> choose;
    const char *message;
  } cases[] = {
      {[&] { ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec); },
       "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou "
       "{$DEFINE DFE_SEM_XMLSEC}"},
      {[&] { ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsMsXml); },
       "Suporte a \"xsMsXml\" foi desativado por compilação {$DEFINE DFE_SEM_MSXML}"},
      {[&] { ssl.setSSLLib(TSSLLib::libCapicom); },
       "Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(errorOf(c.choose), QString::fromUtf8(c.message));
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libWinCrypt);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
  }
}

TEST(DFeSSLSettings, DefaultsAndSerialNormalisation) {
  TDFeSSL ssl;
  EXPECT_EQ(ssl.SSLDgst, TSSLDgst::dgstSHA1);
  EXPECT_EQ(ssl.SSLType, TSSLType::LT_TLSv1_2);
  EXPECT_EQ(ssl.StoreLocation, TSSLStoreLocation::slCurrentUser);
  EXPECT_EQ(ssl.StoreName, "My");
  EXPECT_EQ(ssl.TimeOut, 5000);
  EXPECT_TRUE(ssl.UseCertificateHTTP);
  ssl.setArquivoPFX("/tmp/x.pfx");
  ssl.setDadosPFX("bytes");
  // The tab, the spaces and the invisible mark U+200E must go and the letters become capitals.
  // Setting a serial also drops the PFX path and data set just before, so one certificate source
  // replaces the other.
  ssl.setNumeroSerie("\t0a bc\u200e 1D ");
  EXPECT_EQ(ssl.NumeroSerie(), "0ABC1D");
  EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
  EXPECT_TRUE(ssl.DadosPFX().isEmpty());
}

TEST(DFeSSLSettings, PasswordIsHeldOnlyScrambled) {
  ScrambledSecret first;
  ScrambledSecret second;
  const QString password = "Senha-Muito-Secreta-42";
  first.assign(password);
  // Both secrets hold the same text, so their scrambled forms can differ only if the clock has
  // moved between the assignments.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  second.assign(password);
  EXPECT_FALSE(first.scrambled().contains(password.toUtf8()));
  // Scrambling keeps the byte count, here that of the UTF-8 form.
  EXPECT_EQ(first.scrambled().size(), password.toUtf8().size());
  EXPECT_NE(first.scrambled(), second.scrambled()); // keyed by the moment of assignment
  EXPECT_EQ(first.reveal().bytes(), password.toUtf8());
  EXPECT_EQ(second.reveal().bytes(), password.toUtf8());
}

class DFeSSLHashTest : public testing::SSLTestFixture {};

// FIPS 180-2 test vectors for "abc".
TEST_F(DFeSSLHashTest, DigestsInEachOutputForm) {
  // With no further arguments the result is an unsigned digest in upper-case hexadecimal.
  EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA1), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA256, false, TSSLHashOutput::outBase64),
            "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(
      ssl.CalcHash("abc", TSSLDgst::dgstSHA512, false, TSSLHashOutput::outBinary).toHex(),
      "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c2"
      "3a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
  // Large enough to be fed in several blocks: three of 32 768 bytes and a rest of 1 696.
  const QByteArray large(100000, 'x');
  EXPECT_EQ(ssl.CalcHash(large, TSSLDgst::dgstMD5, false, TSSLHashOutput::outBinary),
            QCryptographicHash::hash(large, QCryptographicHash::Md5));
  EXPECT_FALSE(ssl.CertificadoLido()); // hashing needs no certificate
  EXPECT_EQ(errorOf([&] { ssl.CalcHash("abc", TSSLDgst::dgstRMD160); }),
            "Digest dgstRMD160 não suportado em TDFeWinCrypt");
}

TEST_F(DFeSSLHashTest, SignatureVerifiesWithTheCertificateKey) {
  const QByteArray data(70000, 'z'); // more than one block of 32 768 bytes
  const QByteArray signature =
      ssl.CalcHash(data, TSSLDgst::dgstSHA256, true, TSSLHashOutput::outBinary);
  // A signature is as long as the RSA modulus, so 256 bytes means a 2048-bit key.
  EXPECT_EQ(signature.size(), 256);
  X509 *certificate = ssl.GetCertContextWinApi().certificate();
  // This pointer is borrowed from the certificate and must not be freed; the digest context below
  // is owned and frees itself.
  EVP_PKEY *publicKey = X509_get0_pubkey(certificate);
  const tarvio::base::CPtr<EVP_MD_CTX, EVP_MD_CTX_free> ctx(EVP_MD_CTX_new());
  EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, publicKey);
  // Only 1 means a valid signature. A mismatch gives 0 and other errors may be negative, so
  // testing for non-zero would not do.
  EXPECT_EQ(
      EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                       signature.size(), reinterpret_cast<const unsigned char *>(data.constData()),
                       data.size()),
      1);
}

TEST_F(DFeSSLHashTest, SendGoesThroughTheRegisteredBackendWithTheCertificateLoaded) {
  // Runs before the registration below, while no sender exists for the chosen back end.
  EXPECT_EQ(errorOf([&] { ssl.Enviar("<env/>", "https://x", "a"); }),
            "Nenhuma biblioteca HTTP disponível para o envio (SSLHttpLib)");
  bool certificateLoaded = false;
  // The factory receives the service that will send and returns the sender, which keeps a pointer
  // to it and so must not outlive it.
  TDFeSSL::registerHttpClass(TSSLHttpLib::httpWinHttp, [&](TDFeSSL &owner) {
    return [&certificateLoaded, service = &owner](const EnvioHttp &envio) {
      certificateLoaded = service->CertificadoLido();
      return envio.ConteudoXML + "|" + envio.URL + "|" + envio.SoapAction + "|" + envio.MimeType;
    };
  });
  // Unloads the certificate first, so that the flag can become true only if sending loads it again
  // before calling the back end.
  ssl.DescarregarCertificado();
  EXPECT_EQ(ssl.Enviar("<env/>", "https://x", "a"),
            "<env/>|https://x|a|application/soap+xml; charset=utf-8");
  EXPECT_TRUE(certificateLoaded);
  // The registered factory refers to a local variable of this test; left in place, it would dangle
  // for later tests in the process.
  TDFeSSL::registerHttpClass(TSSLHttpLib::httpWinHttp, nullptr);
}

} // namespace
} // namespace tarvio::nfe_engine
