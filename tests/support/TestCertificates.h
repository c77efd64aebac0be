#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::testing {

// What a test certificate looks like; issued by the test CA with an RSA 2048 key.
struct CertificateRequest {
  QString commonName = {};      // "NAME:CNPJ" in the ICP-Brasil style, or a plain name
  QByteArray serial = {};       // big-endian bytes
  QString sanCnpj = {};         // other-name 2.16.76.1.3.3 when not empty
  QString sanPessoaFisica = {}; // other-name 2.16.76.1.3.1 when not empty
  QString sanHosts = {};        // "DNS:localhost,IP:127.0.0.1" for a server
  int validFromDays = -1;       // relative to now
  int validToDays = 365;
  bool server = false; // TLS server instead of client/signing use
};

// One issued certificate and where its files were written.
struct TestCertificate {
  QString serial; // upper-case hexadecimal, as the store matches it
  QByteArray der;
  QByteArray pkcs12;
  QString pfxPath; // in the store folder
  QString certPem; // PEM files of the certificate and its unencrypted key
  QString keyPem;
};

// A test CA and the certificates the suites need, made with OpenSSL at run time (keys are made
// once per process). The PKCS#12 files go to <root>/Certificados/My/, PEM files to <root>/pem/.
class TestCertificates {
public:
  explicit TestCertificates(const QString &root);

  static QString password();    // of every PKCS#12 file written here
  static QString cnpjEmpresa(); // 11222333000181

  QString storeFolder() const { return storeFolder_; }
  QString caPem() const { return caPem_; }

  // "EMPRESA TESTE LTDA:11222333000181", valid now.
  const TestCertificate &empresa() const { return empresa_; }
  // "EMPRESA SAN LTDA" with the CNPJ 99887766000105 only in the subject alternative name.
  const TestCertificate &somenteSan() const { return somenteSan_; }
  // Like empresa() but expired a month ago.
  const TestCertificate &vencido() const { return vencido_; }
  // TLS server certificate for localhost and 127.0.0.1.
  const TestCertificate &servidor() const { return servidor_; }

  // Issues another certificate and writes it as `fileName` (.pfx in the store, .pem beside).
  TestCertificate issue(const CertificateRequest &request, const QString &fileName,
                        const QString &pfxPassword = password()) const;

private:
  QString root_;
  QString storeFolder_;
  QString caPem_;
  TestCertificate empresa_;
  TestCertificate somenteSan_;
  TestCertificate vencido_;
  TestCertificate servidor_;
};

} // namespace tarvio::testing
