#pragma once

#include "nfe_engine/ssl/DFeSSLXmlSignClass.h"
#include "nfe_engine/ssl/DadosCertificado.h"
#include "nfe_engine/ssl/SSLTypes.h"
#include "nfe_engine/ssl/ScrambledSecret.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace tarvio::nfe_engine {

class LoadedCertificate;
class TDFeSSLCryptClass;

// One request for the HTTP back-end, as Enviar received it, the media type already defaulted.
struct EnvioHttp {
  QString ConteudoXML;
  QString URL;
  QString SoapAction;
  QString MimeType;
  QString AuthorizationHeader;
  bool ValidateReturnCode = true;
};

// The engine's security service: the issuing firm's certificate, digests and RSA signatures,
// the enveloped XML signature, schema validation and the HTTPS transport, each through an
// exchangeable back-end. The certificate is loaded the first time it is needed and stays loaded
// until one of its sources or the password changes.
class TDFeSSL {
public:
  // The HTTP back-end as this service sees it: it performs one request and returns the body,
  // raising EDFeException on failure. A factory makes one for a service the first time it sends.
  using HttpSender = std::function<QString(const EnvioHttp &)>;
  using HttpClassFactory = std::function<HttpSender(TDFeSSL &)>;

  TDFeSSL();
  ~TDFeSSL();
  TDFeSSL(const TDFeSSL &) = delete;
  TDFeSSL &operator=(const TDFeSSL &) = delete;

  // The transport back-ends live apart from this service; each one is registered here once
  // (an empty factory removes it).
  static void registerHttpClass(TSSLHttpLib lib, HttpClassFactory factory);

  // Choosing SSLLib sets the three back-ends; choosing them one by one sets SSLLib to the
  // matching value or libCustom. A back-end this build lacks raises and changes nothing.
  TSSLLib SSLLib() const { return sslLib_; }
  TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
  TSSLHttpLib SSLHttpLib() const { return httpLib_; }
  TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
  void setSSLLib(TSSLLib lib);
  void setSSLCryptLib(TSSLCryptLib lib);
  void setSSLHttpLib(TSSLHttpLib lib);
  void setSSLXmlSignLib(TSSLXmlSignLib lib);

  // Certificate sources, tried in the order URLPFX, DadosPFX, ArquivoPFX, NumeroSerie.
  const QString &NumeroSerie() const { return numeroSerie_; }
  const QString &ArquivoPFX() const { return arquivoPFX_; }
  const QByteArray &DadosPFX() const { return dadosPFX_; }
  const QString &URLPFX() const { return urlPFX_; }
  // Blanks removed, trimmed and upper-cased; a non-empty serial clears the three PFX sources.
  void setNumeroSerie(const QString &serial);
  void setArquivoPFX(const QString &path);
  void setDadosPFX(const QByteArray &pkcs12);
  void setURLPFX(const QString &url);

  // The password is kept scrambled and only revealed, briefly, to unlock the certificate.
  void setSenha(const QString &senha);
  void setSenha(const SecretBytes &senha);
  SecretBytes Senha() const { return senha_.reveal(); }

  TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
  TSSLType SSLType = TSSLType::LT_TLSv1_2;
  TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
  QString StoreName = QStringLiteral("My");
  // The folder of PKCS#12 files to search instead of the one of StoreLocation and StoreName.
  QString storeFolder;
  int TimeOut = 5000;
  bool UseCertificateHTTP = true;
  QString ProxyHost;
  QString ProxyPort;
  QString ProxyUser;
  void setProxyPass(const QString &senha) { proxyPass_.assign(senha); }
  void setProxyPass(const SecretBytes &senha) { proxyPass_.assign(senha); }
  SecretBytes ProxyPass() const { return proxyPass_.reveal(); }
  // Roots trusted besides the system's for the authorities' servers; empty: the transport's
  // default folder.
  QString extraRootsFolder;

  // Called with the text before signing; a text it changes is returned instead of signed.
  std::function<void(QString &)> AntesDeAssinar;

  bool CertificadoLido() const;
  const TDadosCertificado &DadosCertificado();
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void DescarregarCertificado();
  // The loaded certificate and key, for the transport's client authentication.
  const LoadedCertificate &GetCertContextWinApi();

  QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                  const QString &SignatureNode = QString(),
                  const QString &SelectionNamespaces = QString(),
                  const QString &IdSignature = QString(), const QString &IdAttr = QString(),
                  const QString &IdSignatureValue = QString());
  // Raises for a missing schema path or file; any other failure is false with its message.
  bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro);
  QByteArray CalcHash(const QByteArray &AStream, TSSLDgst Digest, bool Assina = false,
                      TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa);
  // Raises when the issuer's CNPJ belongs to another company than the certificate's.
  void ValidarCNPJCertificado(const QString &CNPJDocumento);

  // One request at a time per service; an empty media type means SOAP 1.2 in UTF-8.
  QString Enviar(const QString &ConteudoXML, const QString &AURL, const QString &ASoapAction,
                 const QString &AMimeType = QString(),
                 const QString &AAuthorizationHeader = QString(), bool AValidateReturnCode = true);

private:
  TDFeSSLCryptClass &crypt() const;
  TDFeSSLXmlSignClass &xmlSign() const;
  void applyBackends(const SSLLibBackends &backends);

  TSSLLib sslLib_ = TSSLLib::libNone;
  TSSLCryptLib cryptLib_ = TSSLCryptLib::cryNone;
  TSSLHttpLib httpLib_ = TSSLHttpLib::httpNone;
  TSSLXmlSignLib xmlSignLib_ = TSSLXmlSignLib::xsNone;
  std::unique_ptr<TDFeSSLCryptClass> cryptClass_;
  HttpSender httpSender_;
  std::unique_ptr<TDFeSSLXmlSignClass> xmlSignClass_;

  QString numeroSerie_;
  QString arquivoPFX_;
  QByteArray dadosPFX_;
  QString urlPFX_;
  ScrambledSecret senha_;
  ScrambledSecret proxyPass_;
  std::mutex sendLock_;
};

} // namespace tarvio::nfe_engine
