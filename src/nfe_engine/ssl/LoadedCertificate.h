#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct x509_st;
struct evp_pkey_st;

namespace tarvio::nfe_engine {

class SecretBytes;

// A certificate with its private key, as unlocked from a PKCS#12 file.
class LoadedCertificate {
public:
  enum class Outcome { Loaded, WrongPassword, NotPkcs12, NoKeyOrCertificate, ExcessiveIterations };

  // Reads PKCS#12 bytes; on any outcome but Loaded the result holds nothing. A file whose MAC
  // iteration count is beyond any real certificate's (ExcessiveIterations) is refused before
  // the password is tried, so a hostile file cannot hang the load.
  static Outcome fromPkcs12(const QByteArray &pkcs12, const SecretBytes &password,
                            std::unique_ptr<LoadedCertificate> &result);

  LoadedCertificate(x509_st *certificate, evp_pkey_st *key);
  ~LoadedCertificate();
  LoadedCertificate(const LoadedCertificate &) = delete;
  LoadedCertificate &operator=(const LoadedCertificate &) = delete;

  // Owned by this object; valid while it lives.
  x509_st *certificate() const { return certificate_; }
  evp_pkey_st *privateKey() const { return key_; }

  // The message for a file refused as ExcessiveIterations.
  static QString excessiveIterationsMessage(const QString &source);

private:
  x509_st *certificate_;
  evp_pkey_st *key_;
};

} // namespace tarvio::nfe_engine
