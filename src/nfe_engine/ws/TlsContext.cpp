#include "nfe_engine/ws/TlsContext.h"

#include "base/CFree.h"
#include "nfe_engine/ssl/OpenSSLSupport.h"
#include "platform/DataRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <map>
#include <mutex>

namespace tarvio::nfe_engine {
namespace {

constexpr int certificateWithoutKey = 12185;
constexpr int unusableKey = 12186;

// Every certificate of a file: a PEM file may hold several, a DER file holds one.
void addCertificates(X509_STORE *store, const QByteArray &bytes) {
  openssl::BioPtr bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
  int added = 0;
  while (X509 *cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    openssl::X509Ptr owned(cert);
    X509_STORE_add_cert(store, cert);
    ++added;
  }
  if (added == 0) {
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    openssl::X509Ptr cert(d2i_X509(nullptr, &data, static_cast<long>(bytes.size())));
    if (cert)
      X509_STORE_add_cert(store, cert.get());
  }
}

// The system's roots and those of the extra folder, as one store. Reading the system bundle
// costs far more than a handshake on loopback, so each store is built once and kept while the
// folder's files stay as they were. A root that cannot be read is left out: verification then
// fails for the servers it would have vouched for, with the untrusted-root text.
class RootStores {
public:
  X509_STORE *forFolder(const QString &folder) {
    const QDir dir(folder.trimmed().isEmpty() ? QString() : platform::mapPath(folder));
    const QFileInfoList files =
        folder.trimmed().isEmpty() ? QFileInfoList() : dir.entryInfoList(QDir::Files, QDir::Name);
    QString version;
    for (const QFileInfo &f : files)
      version += f.fileName() + QLatin1Char('/') + QString::number(f.size()) + QLatin1Char('/') +
                 QString::number(f.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
    const std::lock_guard lock(mutex_);
    Entry &entry = stores_[dir.absolutePath()];
    if (!entry.store || entry.version != version) {
      entry.store.reset(X509_STORE_new());
      X509_STORE_set_default_paths(entry.store.get());
      for (const QFileInfo &f : files) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
          addCertificates(entry.store.get(), file.readAll());
      }
      entry.version = version;
    }
    return entry.store.get();
  }

private:
  struct Entry {
    base::CPtr<X509_STORE, X509_STORE_free> store;
    QString version;
  };
  std::mutex mutex_;
  std::map<QString, Entry> stores_;
};

// The connection's store is replaced by the shared one; the verification flags the transport
// set on the connection's own store stay with the connection.
void useRoots(SSL_CTX *context, const QString &folder) {
  static RootStores stores;
  X509_STORE *roots = stores.forFolder(folder);
  const unsigned long flags =
      X509_VERIFY_PARAM_get_flags(X509_STORE_get0_param(SSL_CTX_get_cert_store(context)));
  X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(context), flags);
  SSL_CTX_set1_cert_store(context, roots);
}

int installIdentity(SSL_CTX *context, const TlsClientIdentity &identity) {
  if (identity.certificate == nullptr && identity.privateKey == nullptr)
    return 0;
  if (identity.privateKey == nullptr)
    return certificateWithoutKey;
  if (identity.certificate == nullptr ||
      SSL_CTX_use_certificate(context, identity.certificate) != 1 ||
      SSL_CTX_use_PrivateKey(context, identity.privateKey) != 1 ||
      SSL_CTX_check_private_key(context) != 1)
    return unusableKey;
  return 0;
}

} // namespace

int prepareTlsContext(ssl_ctx_st *context, const HttpTransportSettings &settings) {
  useRoots(context, settings.extraRootsFolder);
  const int failure = installIdentity(context, settings.clientIdentity);
  // Duplicate roots and failed parses leave entries behind that would mislead curl's report.
  ERR_clear_error();
  return failure;
}

} // namespace tarvio::nfe_engine
