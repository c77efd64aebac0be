#include "nfe_engine/ssl/LoadedCertificate.h"

#include "nfe_engine/ssl/OpenSSLSupport.h"
#include "nfe_engine/ssl/ScrambledSecret.h"

namespace tarvio::nfe_engine {

namespace {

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
  result = std::make_unique<LoadedCertificate>(ownedCertificate.release(), ownedKey.release());
  return Outcome::Loaded;
}

LoadedCertificate::LoadedCertificate(x509_st *certificate, evp_pkey_st *key)
    : certificate_(certificate), key_(key) {}

LoadedCertificate::~LoadedCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

} // namespace tarvio::nfe_engine
