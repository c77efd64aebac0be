/*
 * Finds a certificate by serial number in a folder of PKCS#12 files. The constructor settles the
 * folder once, and find then opens the files one after another with the same password until a
 * serial matches, handing ownership of that certificate to the caller. Failures are raised as
 * exceptions, so find does not return null.
 */
#include "nfe_engine/ssl/CertificateStore.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/CertificateData.h"
#include "nfe_engine/ssl/CryptMessages.h"
#include "nfe_engine/ssl/LoadedCertificate.h"
#include "nfe_engine/ssl/ScrambledSecret.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>

namespace tarvio::nfe_engine {

namespace {

// A file that cannot be opened reads as empty bytes, which find passes on to fromPkcs12 like any
// other content.
QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

} // namespace

CertificateStore::CertificateStore(TSSLStoreLocation location, const QString &storeName,
                                   const QString &explicitFolder)
    : location_(location), storeName_(storeName),
      folder_(explicitFolder.isEmpty() ? folderOf(location, storeName) : explicitFolder) {}

QString CertificateStore::folderOf(TSSLStoreLocation location, const QString &storeName) {
  const QString certificates = platform::joinPath(platform::DataRoot::get(), "Certificados");
  if (location == TSSLStoreLocation::slCurrentUser)
    return platform::joinPath(certificates, storeName);
  if (location == TSSLStoreLocation::slLocalMachine)
    return platform::joinPath(platform::joinPath(certificates, "LocalMachine"), storeName);
  return {};
}

std::unique_ptr<LoadedCertificate> CertificateStore::find(const QString &numeroSerie,
                                                          const SecretBytes &password) const {
  const QDir dir(folder_);
  // The empty check is needed besides exists(), since a QDir built from an empty path means the
  // current directory. A store name is required even when an explicit folder is given.
  if (folder_.isEmpty() || storeName_.isEmpty() || !dir.exists())
    throw base::EDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") +
                              storeName_ + QStringLiteral(" Location: ") +
                              QString::number(static_cast<int>(location_)));
  bool passwordRefused = false;
  // Sorting by name makes the choice repeatable when two files hold the same serial.
  const QStringList files = dir.entryList({"*.pfx", "*.p12"}, QDir::Files | QDir::Readable,
                                          QDir::Name | QDir::IgnoreCase);
  for (const QString &name : files) {
    std::unique_ptr<LoadedCertificate> loaded;
    const auto outcome =
        LoadedCertificate::fromPkcs12(readFile(dir.filePath(name)), password, loaded);
    // Unlike a refused password, this outcome ends the search at once, before later files are
    // opened.
    if (outcome == LoadedCertificate::Outcome::ExcessiveIterations)
      throw base::EDFeException(LoadedCertificate::excessiveIterationsMessage(dir.filePath(name)));
    // Files in one folder may have different passwords, so a refusal is only remembered while the
    // search goes on.
    passwordRefused = passwordRefused || outcome == LoadedCertificate::Outcome::WrongPassword;
    if (loaded && serialMatches(loaded->certificate(), numeroSerie))
      return loaded;
  }
  // A refusal outranks "not found", because the wanted serial may be inside a file that did not
  // open.
  if (passwordRefused)
    throw base::EDFeException(kMsgRecipienteNaoAberto);
  throw base::EDFeException(QStringLiteral("Certificado Série: \"") + numeroSerie +
                            QStringLiteral("\", não encontrado!"));
}

} // namespace tarvio::nfe_engine
