#include "nfe_engine/ws/TlsContext.h"

#include "nfe_engine/ssl/OpenSSLSupport.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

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

// A root that cannot be read is left out: verification then fails for the servers it would have
// vouched for, with the untrusted-root text.
void addExtraRoots(SSL_CTX *context, const QString &folder) {
  if (folder.trimmed().isEmpty())
    return;
  const QDir dir(platform::mapPath(folder));
  X509_STORE *store = SSL_CTX_get_cert_store(context);
  for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly))
      addCertificates(store, file.readAll());
  }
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
  addExtraRoots(context, settings.extraRootsFolder);
  const int failure = installIdentity(context, settings.clientIdentity);
  // Duplicate roots and failed parses leave entries behind that would mislead curl's report.
  ERR_clear_error();
  return failure;
}

} // namespace tarvio::nfe_engine
