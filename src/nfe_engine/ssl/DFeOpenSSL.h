#pragma once

#include "nfe_engine/ssl/DFeSSLCryptClass.h"

#include <memory>

namespace tarvio::nfe_engine {

// The crypto back-end on OpenSSL. The certificate comes from PKCS#12 data, a PKCS#12 file or the
// folder store of this platform (found by serial number), unlocked with the facade's password.
class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
  explicit TDFeOpenSSL(const TDFeSSL &ssl);
  ~TDFeOpenSSL() override;

  QString nomeClasse() const override { return QStringLiteral("TDFeOpenSSL"); }
  void CarregarCertificado() override;
  void DescarregarCertificado() override;
  bool CertificadoLido() const override { return certificado_ != nullptr; }
  const TDadosCertificado &DadosCertificado() const override { return dados_; }
  QByteArray CalcHash(const QByteArray &data, TSSLDgst digest, bool assina) override;
  const LoadedCertificate *certificado() const override { return certificado_.get(); }

private:
  // origem names the file (or "DadosPFX") in a refusal.
  std::unique_ptr<LoadedCertificate> carregarPfx(const QByteArray &pkcs12,
                                                 const QString &origem) const;
  std::unique_ptr<LoadedCertificate> carregarArquivoPfx() const;
  std::unique_ptr<LoadedCertificate> carregarDaStore() const;

  std::unique_ptr<LoadedCertificate> certificado_;
  TDadosCertificado dados_;
};

// What SSLCryptLib cryWinCrypt selects on this platform: the same back-end, whose store is the
// folder of PKCS#12 files, under the name the messages carry.
class TDFeWinCrypt final : public TDFeOpenSSL {
public:
  using TDFeOpenSSL::TDFeOpenSSL;
  QString nomeClasse() const override { return QStringLiteral("TDFeWinCrypt"); }
};

} // namespace tarvio::nfe_engine
