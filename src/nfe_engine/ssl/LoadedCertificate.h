#pragma once

#include "nfe_engine/ssl/OpenSSLSupport.h"

#include <QByteArray>
#include <QString>

#include <memory>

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

  LoadedCertificate(openssl::X509Ptr certificate, openssl::EvpPkeyPtr key);

  // Owned by this object; valid while it lives.
  X509 *certificate() const { return certificate_.get(); }
  EVP_PKEY *privateKey() const { return key_.get(); }

  // The message for a file refused as ExcessiveIterations.
  static QString excessiveIterationsMessage(const QString &source);

private:
  openssl::X509Ptr certificate_;
  openssl::EvpPkeyPtr key_;
};

} // namespace tarvio::nfe_engine
