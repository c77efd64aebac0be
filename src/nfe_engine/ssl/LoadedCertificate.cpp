#include "nfe_engine/ssl/LoadedCertificate.h"

#include "nfe_engine/ssl/ScrambledSecret.h"

namespace tarvio::nfe_engine {

namespace {

// OpenSSL's own default is 2048 and the tools of the certificate authorities stay well below
// this; a count near 2^31 keeps the key derivation busy for hours before any answer.
constexpr long kMaxMacIterations = 1'000'000;

bool macIterationsBounded(const PKCS12 *p12) {
  if (!PKCS12_mac_present(p12))
    return true;
  const ASN1_INTEGER *iterations = nullptr;
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iterations, p12);
  // An absent count means one iteration.
  if (iterations == nullptr)
    return true;
  const long count = ASN1_INTEGER_get(iterations);
  return count > 0 && count <= kMaxMacIterations;
}

// An empty password may have been applied as no password or as the empty text; try both.
bool macMatches(PKCS12 *p12, const char *&password, int length) {
  if (!PKCS12_mac_present(p12))
    return true;
  if (length > 0)
    return PKCS12_verify_mac(p12, password, length) == 1;
  if (PKCS12_verify_mac(p12, nullptr, 0) == 1) {
    password = nullptr;
    return true;
  }
  password = "";
  return PKCS12_verify_mac(p12, "", 0) == 1;
}

} // namespace

LoadedCertificate::Outcome
LoadedCertificate::fromPkcs12(const QByteArray &pkcs12, const SecretBytes &password,
                              std::unique_ptr<LoadedCertificate> &result) {
  result.reset();
  const unsigned char *data = reinterpret_cast<const unsigned char *>(pkcs12.constData());
  const openssl::Pkcs12Ptr p12(d2i_PKCS12(nullptr, &data, pkcs12.size()));
  if (!p12) {
    openssl::clearErrors();
    return Outcome::NotPkcs12;
  }
  if (!macIterationsBounded(p12.get())) {
    openssl::clearErrors();
    return Outcome::ExcessiveIterations;
  }
  const char *pass = password.bytes().constData();
  if (!macMatches(p12.get(), pass, static_cast<int>(password.bytes().size()))) {
    openssl::clearErrors();
    return Outcome::WrongPassword;
  }
  EVP_PKEY *key = nullptr;
  X509 *certificate = nullptr;
  STACK_OF(X509) *chain = nullptr;
  const bool parsed = PKCS12_parse(p12.get(), pass, &key, &certificate, &chain) == 1;
  const openssl::X509StackPtr ownedChain(chain);
  openssl::EvpPkeyPtr ownedKey(key);
  openssl::X509Ptr ownedCertificate(certificate);
  openssl::clearErrors();
  if (!parsed)
    return Outcome::WrongPassword;
  if (!ownedKey || !ownedCertificate)
    return Outcome::NoKeyOrCertificate;
  result = std::make_unique<LoadedCertificate>(std::move(ownedCertificate), std::move(ownedKey));
  return Outcome::Loaded;
}

QString LoadedCertificate::excessiveIterationsMessage(const QString &source) {
  return QStringLiteral("Certificado recusado: ") + source +
         QStringLiteral(" pede um número de iterações acima de ") +
         QString::number(kMaxMacIterations) + QStringLiteral(" para a senha");
}

LoadedCertificate::LoadedCertificate(openssl::X509Ptr certificate, openssl::EvpPkeyPtr key)
    : certificate_(std::move(certificate)), key_(std::move(key)) {}

} // namespace tarvio::nfe_engine
