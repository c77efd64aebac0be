#pragma once

#include "nfe_engine/ssl/SSLTypes.h"

#include <QString>

#include <memory>

namespace tarvio::nfe_engine {

class LoadedCertificate;
class SecretBytes;

// The certificate store of this platform: a folder of PKCS#12 files (.pfx, .p12). The current
// user's store "My" is <root>/Certificados/My, the local machine's <root>/Certificados/
// LocalMachine/My; no other location exists here.
class CertificateStore {
public:
  // An explicit folder replaces the one the location and name stand for.
  CertificateStore(TSSLStoreLocation location, const QString &storeName,
                   const QString &explicitFolder = QString());

  // The folder for the location and name; empty for a location this platform lacks.
  static QString folderOf(TSSLStoreLocation location, const QString &storeName);

  // The first file whose certificate has that serial. Serials sit inside the password-protected
  // part of a PKCS#12 file, so every file is opened with the password.
  // Raises "TDFeWinCrypt. Erro ao abrir StoreName: …" when the folder is missing, "O recipiente
  // da chave não pôde ser aberto" when the serial is not found and some file refused the
  // password, and "Certificado Série: …, não encontrado!" otherwise.
  std::unique_ptr<LoadedCertificate> find(const QString &numeroSerie,
                                          const SecretBytes &password) const;

private:
  TSSLStoreLocation location_;
  QString storeName_;
  QString folder_;
};

} // namespace tarvio::nfe_engine
