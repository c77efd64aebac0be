/*
 * Builds a small certificate authority in memory and issues client and server certificates from
 * it, written out as PEM and PKCS#12 files. The authority and its keys are created once per
 * process and shared by every TestCertificates object, so certificates from different roots chain
 * to the same CA. Issuing follows a fixed order: fill in the fields and public key, add the
 * extensions, sign, then export. An OpenSSL or file step checked by require() throws
 * std::runtime_error, which also leaves the constructor.
 */
#include "TestCertificates.h"

#include "base/CFree.h"

#include <QDir>
#include <QFile>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace tarvio::testing {

namespace {

using base::CPtr;
using KeyPtr = CPtr<EVP_PKEY, EVP_PKEY_free>;
using CertPtr = CPtr<X509, X509_free>;
using BioPtr = CPtr<BIO, BIO_free_all>;
using Pkcs12Ptr = CPtr<PKCS12, PKCS12_free>;
using BnPtr = CPtr<BIGNUM, BN_free>;
using ExtPtr = CPtr<X509_EXTENSION, X509_EXTENSION_free>;

void require(bool ok, const char *what) {
  if (!ok)
    throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr newKey() {
  KeyPtr key(EVP_RSA_gen(2048));
  require(key != nullptr, "RSA key");
  return key;
}

// The context gives OpenSSL both certificates, because values such as "hash" and "keyid:always"
// are computed from them. The subject's public key must therefore be set before this is called,
// and the issuer must already carry its key identifier.
void addExtension(X509 *cert, X509 *issuer, int nid, const QString &value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  const ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.toUtf8().constData()));
  require(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so ext is still freed here; -1 appends it after the existing
  // extensions.
  X509_add_ext(cert, ext.get(), -1);
}

void setName(X509_NAME *name, const QString &commonName) {
  X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char *>("ICP-Brasil"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "OU", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char *>("Certificado PJ A1"), -1, -1,
                             0);
  const QByteArray cn = commonName.toUtf8();
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
}

void setSerial(X509 *cert, const QByteArray &serial) {
  // The bytes are read as one big-endian number, which is then written into the serial field the
  // certificate already owns.
  const BnPtr bn(BN_bin2bn(reinterpret_cast<const unsigned char *>(serial.constData()),
                           static_cast<int>(serial.size()), nullptr));
  require(bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert)) != nullptr, "serial");
}

// Builds the value in OpenSSL's configuration syntax, with entries separated by commas. A request
// with no alternative names gives an empty string, and issue() then adds no such extension.
QString subjectAltName(const CertificateRequest &request) {
  QStringList names;
  if (!request.sanCnpj.isEmpty())
    names << QStringLiteral("otherName:2.16.76.1.3.3;OCTETSTRING:") + request.sanCnpj;
  if (!request.sanPessoaFisica.isEmpty())
    names << QStringLiteral("otherName:2.16.76.1.3.1;OCTETSTRING:") + request.sanPessoaFisica;
  if (!request.sanHosts.isEmpty())
    names << request.sanHosts;
  return names.join(u',');
}

// An unsigned certificate; a null issuer makes it self-issued.
CertPtr makeCertificate(X509 *issuer, EVP_PKEY *key, const QString &commonName,
                        const QByteArray &serial, int fromDays, int toDays) {
  CertPtr cert(X509_new());
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  setSerial(cert.get(), serial);
  // Both limits are day offsets from the current time; a negative offset lies in the past.
  X509_time_adj_ex(X509_getm_notBefore(cert.get()), fromDays, 0, nullptr);
  X509_time_adj_ex(X509_getm_notAfter(cert.get()), toDays, 0, nullptr);
  setName(X509_get_subject_name(cert.get()), commonName);
  // A self-issued certificate copies its own subject, so the subject name has to be set before
  // this step.
  X509_set_issuer_name(cert.get(),
                       issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(cert.get()));
  X509_set_pubkey(cert.get(), key);
  return cert;
}

// The signature covers the whole certificate body, so this comes after the last extension; a later
// change would invalidate it.
void sign(X509 *cert, EVP_PKEY *key) { require(X509_sign(cert, key, EVP_sha256()) > 0, "sign"); }

// Holds one key for the CA, one shared by the client certificates and one for servers. Client
// certificates thus differ in name, serial and validity but not in public key. The keys are
// initialized before the constructor body, which uses caKey.
struct Authority {
  KeyPtr caKey = newKey();
  KeyPtr leafKey = newKey();
  KeyPtr serverKey = newKey();
  CertPtr ca;

  Authority() {
    ca = makeCertificate(nullptr, caKey.get(), QStringLiteral("AC Teste Tarvio"),
                         QByteArray::fromHex("01"), -30, 3650);
    addExtension(ca.get(), ca.get(), NID_basic_constraints, QStringLiteral("critical,CA:TRUE"));
    addExtension(ca.get(), ca.get(), NID_key_usage, QStringLiteral("critical,keyCertSign,cRLSign"));
    // Issued certificates refer to this identifier through "keyid:always"; without it their
    // extension could not be built.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, QStringLiteral("hash"));
    sign(ca.get(), caKey.get());
  }
};

const Authority &authority() {
  // Created on first use, which spares each test object the slow RSA key generation.
  static const Authority instance;
  return instance;
}

QByteArray der(X509 *cert) {
  unsigned char *out = nullptr;
  // With a null output pointer OpenSSL allocates the buffer itself, and OPENSSL_free must release
  // it after the copy.
  const int length = i2d_X509(cert, &out);
  require(length > 0, "DER");
  QByteArray bytes(reinterpret_cast<const char *>(out), length);
  OPENSSL_free(out);
  return bytes;
}

QByteArray bioBytes(BIO *bio) {
  char *data = nullptr;
  // The pointer leads into the BIO's own memory, so the bytes are copied before the caller's
  // BioPtr frees it.
  const long length = BIO_get_mem_data(bio, &data);
  return QByteArray(data, length);
}

QByteArray certPem(X509 *cert) {
  const BioPtr bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), cert);
  return bioBytes(bio.get());
}

QByteArray keyPem(EVP_PKEY *key) {
  const BioPtr bio(BIO_new(BIO_s_mem()));
  // No cipher is given, so the key is written unencrypted and can be loaded without a password.
  PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  return bioBytes(bio.get());
}

QByteArray pkcs12(X509 *cert, EVP_PKEY *key, const QString &password) {
  STACK_OF(X509) *chain = sk_X509_new_null();
  // The stack only borrows the CA certificate. sk_X509_free below releases the stack alone;
  // freeing its elements too would destroy the shared authority's certificate.
  sk_X509_push(chain, authority().ca.get());
  const QByteArray pass = password.toUtf8();
  // The zeros select OpenSSL's default algorithms and iteration counts. The file holds the key,
  // its certificate and the CA certificate.
  const Pkcs12Ptr p12(
      PKCS12_create(pass.constData(), "tarvio-teste", key, cert, chain, 0, 0, 0, 0, 0));
  sk_X509_free(chain);
  require(p12 != nullptr, "PKCS#12");
  unsigned char *out = nullptr;
  const int length = i2d_PKCS12(p12.get(), &out);
  QByteArray bytes(reinterpret_cast<const char *>(out), length);
  OPENSSL_free(out);
  return bytes;
}

// Creates the parent folders first and replaces an existing file; a short write counts as a
// failure.
void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "write file");
}

} // namespace

QString TestCertificates::password() { return QStringLiteral("Senha#Teste-7391"); }

QString TestCertificates::cnpjEmpresa() { return QStringLiteral("11222333000181"); }

TestCertificates::TestCertificates(const QString &root)
    : root_(root), storeFolder_(QDir(root).filePath("Certificados/My")),
      caPem_(QDir(root).filePath("pem/ca.pem")) {
  QDir().mkpath(storeFolder_);
  writeFile(caPem_, certPem(authority().ca.get()));
  const QString empresa = QStringLiteral("EMPRESA TESTE LTDA:") + cnpjEmpresa();
  empresa_ = issue({.commonName = empresa,
                    .serial = QByteArray::fromHex("1A2B3C4D5E6F7081"),
                    .sanCnpj = cnpjEmpresa()},
                   QStringLiteral("empresa"));
  somenteSan_ = issue({.commonName = QStringLiteral("EMPRESA SAN LTDA"),
                       .serial = QByteArray::fromHex("0B0C0D0E0F"),
                       .sanCnpj = QStringLiteral("99887766000105")},
                      QStringLiteral("somente-san"));
  // Same name and CNPJ as empresa_, so only the serial and the validity tell them apart: it began
  // 400 days ago and ended 30 days ago.
  vencido_ = issue({.commonName = empresa,
                    .serial = QByteArray::fromHex("7E57000001"),
                    .sanCnpj = cnpjEmpresa(),
                    .validFromDays = -400,
                    .validToDays = -30},
                   QStringLiteral("vencido"));
  // Tests reach the server by IP address, so the address is listed beside the host name; clients
  // compare it with the IP entry, not with the common name.
  servidor_ = issue({.commonName = QStringLiteral("localhost"),
                     .serial = QByteArray::fromHex("5E5E000001"),
                     .sanHosts = QStringLiteral("DNS:localhost,IP:127.0.0.1"),
                     .server = true},
                    QStringLiteral("servidor"));
}

TestCertificate TestCertificates::issue(const CertificateRequest &request, const QString &fileName,
                                        const QString &pfxPassword) const {
  const Authority &ca = authority();
  // The same choice must serve both the certificate and the exported key files, or the pair would
  // not match.
  EVP_PKEY *key = request.server ? ca.serverKey.get() : ca.leafKey.get();
  const CertPtr cert = makeCertificate(ca.ca.get(), key, request.commonName, request.serial,
                                       request.validFromDays, request.validToDays);
  addExtension(cert.get(), ca.ca.get(), NID_basic_constraints, QStringLiteral("critical,CA:FALSE"));
  addExtension(cert.get(), ca.ca.get(), NID_authority_key_identifier,
               QStringLiteral("keyid:always"));
  addExtension(cert.get(), ca.ca.get(), NID_key_usage,
               request.server
                   ? QStringLiteral("critical,digitalSignature,keyEncipherment")
                   : QStringLiteral("critical,digitalSignature,nonRepudiation,keyEncipherment"));
  addExtension(cert.get(), ca.ca.get(), NID_ext_key_usage,
               request.server ? QStringLiteral("serverAuth")
                              : QStringLiteral("clientAuth,emailProtection"));
  if (const QString san = subjectAltName(request); !san.isEmpty())
    addExtension(cert.get(), ca.ca.get(), NID_subject_alt_name, san);
  sign(cert.get(), ca.caKey.get());

  TestCertificate out;
  // Converted byte by byte, so a leading zero stays: the bytes 0B 0C give "0B0C".
  out.serial = request.serial.toHex().toUpper();
  out.der = der(cert.get());
  out.pkcs12 = pkcs12(cert.get(), key, pfxPassword);
  out.pfxPath = QDir(storeFolder_).filePath(fileName + ".pfx");
  out.certPem = QDir(root_).filePath("pem/" + fileName + ".pem");
  out.keyPem = QDir(root_).filePath("pem/" + fileName + "-key.pem");
  writeFile(out.pfxPath, out.pkcs12);
  writeFile(out.certPem, certPem(cert.get()));
  writeFile(out.keyPem, keyPem(key));
  return out;
}

} // namespace tarvio::testing
