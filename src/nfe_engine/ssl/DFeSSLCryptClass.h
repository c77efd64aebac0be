#pragma once

#include "nfe_engine/ssl/DadosCertificado.h"
#include "nfe_engine/ssl/SSLTypes.h"

#include <QByteArray>
#include <QString>

namespace tarvio::nfe_engine {

class LoadedCertificate;
class TDFeSSL;

// Crypto back-end of TDFeSSL: the certificate, digests and RSA signatures. It reads its settings
// (sources, serial, password, store) from the facade that owns it.
class TDFeSSLCryptClass {
public:
  explicit TDFeSSLCryptClass(const TDFeSSL &ssl) : ssl_(ssl) {}
  virtual ~TDFeSSLCryptClass() = default;
  TDFeSSLCryptClass(const TDFeSSLCryptClass &) = delete;
  TDFeSSLCryptClass &operator=(const TDFeSSLCryptClass &) = delete;

  virtual QString nomeClasse() const = 0;
  virtual void CarregarCertificado() = 0;
  virtual void DescarregarCertificado() = 0;
  virtual bool CertificadoLido() const = 0;
  virtual const TDadosCertificado &DadosCertificado() const = 0;
  // Raw digest, or the RSA PKCS#1 v1.5 signature of it when signing.
  virtual QByteArray CalcHash(const QByteArray &data, TSSLDgst digest, bool assina) = 0;
  // Null until a certificate is loaded.
  virtual const LoadedCertificate *certificado() const = 0;

protected:
  const TDFeSSL &ssl_;
};

} // namespace tarvio::nfe_engine
