#pragma once

#include <QByteArray>

#include <memory>

struct x509_st;
struct evp_pkey_st;

namespace tarvio::nfe_engine {

class SecretBytes;

// A certificate with its private key, as unlocked from a PKCS#12 file.
class LoadedCertificate {
public:
  enum class Outcome { Loaded, WrongPassword, NotPkcs12, NoKeyOrCertificate };

  // Reads PKCS#12 bytes; on any outcome but Loaded the result holds nothing.
  static Outcome fromPkcs12(const QByteArray &pkcs12, const SecretBytes &password,
                            std::unique_ptr<LoadedCertificate> &result);

  LoadedCertificate(x509_st *certificate, evp_pkey_st *key);
  ~LoadedCertificate();
  LoadedCertificate(const LoadedCertificate &) = delete;
  LoadedCertificate &operator=(const LoadedCertificate &) = delete;

  // Owned by this object; valid while it lives.
  x509_st *certificate() const { return certificate_; }
  evp_pkey_st *privateKey() const { return key_; }

private:
  x509_st *certificate_;
  evp_pkey_st *key_;
};

} // namespace tarvio::nfe_engine
