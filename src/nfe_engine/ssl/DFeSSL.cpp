/*
 * Facade over interchangeable back-ends for cryptography, XML signing and HTTP. It holds the
 * certificate settings and the chosen libraries, builds the matching back-end objects and forwards
 * work to them. Changing a source or the password through its setter unloads the current
 * certificate, and operations that need one load it again on demand. HTTP senders come from a
 * process-wide registry of factories, so a factory must be registered for the chosen library
 * before the first send. Sends through one facade run one at a time.
 */
#include "nfe_engine/ssl/DFeSSL.h"

#include "base/Exception.h"
#include "base/TaxpayerNumber.h"
#include "base/TextConversion.h"
#include "nfe_engine/ssl/DFeOpenSSL.h"
#include "nfe_engine/ssl/DFeSSLXmlSignLibXml2.h"
#include "nfe_engine/ssl/XmlDeclaration.h"

#include <map>

namespace tarvio::nfe_engine {

namespace {

using base::EDFeException;

// The validator's complaint about a 14-digit CNPJ, empty when it is valid.
QString mensagemCnpjInvalido(const QString &digits) {
  if (base::isValidCnpj(digits))
    return {};
  return QStringLiteral("CNPJ ") + digits +
         QStringLiteral(" inválido: dígitos verificadores não conferem");
}

// A function-local static is built on first use, so registration also works from initialisers that
// run before main.
std::mutex &registryLock() {
  static std::mutex lock;
  return lock;
}

// Callers must hold registryLock while they use the table, including any iterator into it.
std::map<TSSLHttpLib, TDFeSSL::HttpClassFactory> &httpFactories() {
  static std::map<TSSLHttpLib, TDFeSSL::HttpClassFactory> table;
  return table;
}

std::unique_ptr<TDFeSSLCryptClass> makeCryptClass(TSSLCryptLib lib, const TDFeSSL &ssl) {
  switch (lib) {
  case TSSLCryptLib::cryNone:
    // No library is a valid choice; the complaint comes from crypt() once something needs the
    // back-end.
    return nullptr;
  case TSSLCryptLib::cryOpenSSL:
    return std::make_unique<TDFeOpenSSL>(ssl);
  case TSSLCryptLib::cryWinCrypt:
    return std::make_unique<TDFeWinCrypt>(ssl);
  case TSSLCryptLib::cryCapicom:
    break;
  }
  throw EDFeException(QStringLiteral(
      "Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}"));
}

QString xmlSignDisabled(TSSLXmlSignLib lib) {
  static const std::map<TSSLXmlSignLib, QString> defines{
      {TSSLXmlSignLib::xsXmlSec,
       QStringLiteral("{$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}")},
      {TSSLXmlSignLib::xsMsXml, QStringLiteral("{$DEFINE DFE_SEM_MSXML}")},
      {TSSLXmlSignLib::xsMsXmlCapicom,
       QStringLiteral("{$DEFINE DFE_SEM_MSXML} ou {$DEFINE DFE_SEM_CAPICOM}")},
  };
  // at() would throw for a library without a row. makeXmlSignClass deals with xsNone and xsLibXml2
  // before it calls this.
  return QStringLiteral("Suporte a \"") + nomeXmlSignLib(lib) +
         QStringLiteral("\" foi desativado por compilação ") + defines.at(lib);
}

std::unique_ptr<TDFeSSLXmlSignClass> makeXmlSignClass(TSSLXmlSignLib lib, TDFeSSL &ssl) {
  if (lib == TSSLXmlSignLib::xsNone)
    return nullptr;
  if (lib == TSSLXmlSignLib::xsLibXml2)
    return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
  throw EDFeException(xmlSignDisabled(lib));
}

QByteArray formatOutput(const QByteArray &raw, TSSLHashOutput output) {
  switch (output) {
  case TSSLHashOutput::outHexa:
    return raw.toHex().toUpper();
  case TSSLHashOutput::outBase64:
    return raw.toBase64().trimmed();
  case TSSLHashOutput::outBinary:
    break;
  }
  return raw;
}

// Makes a pasted serial comparable: "00 a1 b2" becomes "00A1B2". Format characters such as the
// invisible left-to-right mark are dropped too, and upper case is needed because serialMatches is
// case-sensitive.
QString normalisedSerial(const QString &serial) {
  QString out;
  for (const QChar c : serial)
    if (!c.isSpace() && c.category() != QChar::Other_Format)
      out += c.toUpper();
  return out;
}

} // namespace

TDFeSSL::TDFeSSL() = default;

TDFeSSL::~TDFeSSL() = default;

void TDFeSSL::registerHttpClass(TSSLHttpLib lib, HttpClassFactory factory) {
  const std::lock_guard guard(registryLock());
  // An empty factory unregisters the library. A sender that a facade has already built stays in
  // use there.
  if (factory)
    httpFactories()[lib] = std::move(factory);
  else
    httpFactories().erase(lib);
}

void TDFeSSL::setSSLLib(TSSLLib lib) {
  // Starts from the current choices, which backendsOfLib may then replace.
  SSLLibBackends backends{cryptLib_, httpLib_, xmlSignLib_};
  // A value that maps to no set of back-ends is only recorded; the back-ends stay as they are.
  if (!backendsOfLib(lib, backends)) {
    sslLib_ = lib;
    return;
  }
  applyBackends(backends);
}

void TDFeSSL::setSSLCryptLib(TSSLCryptLib lib) { applyBackends({lib, httpLib_, xmlSignLib_}); }

void TDFeSSL::setSSLHttpLib(TSSLHttpLib lib) { applyBackends({cryptLib_, lib, xmlSignLib_}); }

void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib lib) { applyBackends({cryptLib_, httpLib_, lib}); }

// The new back-ends are made before any is replaced, so a refused choice changes nothing.
void TDFeSSL::applyBackends(const SSLLibBackends &backends) {
  const bool cryptChanged = backends.crypt != cryptLib_;
  const bool xmlChanged = backends.xmlSign != xmlSignLib_;
  // Either maker can throw, and at this point no member has been touched. An unchanged library
  // keeps its object, and with it a loaded certificate.
  auto crypt = cryptChanged ? makeCryptClass(backends.crypt, *this) : nullptr;
  auto xml = xmlChanged ? makeXmlSignClass(backends.xmlSign, *this) : nullptr;
  if (cryptChanged)
    cryptClass_ = std::move(crypt);
  if (xmlChanged)
    xmlSignClass_ = std::move(xml);
  // The sender belongs to the old library; Enviar builds the new one when it is next called.
  if (backends.http != httpLib_)
    httpSender_ = nullptr;
  cryptLib_ = backends.crypt;
  httpLib_ = backends.http;
  xmlSignLib_ = backends.xmlSign;
  // The combined setting is derived from the three parts, so choosing a single back-end keeps it
  // in step.
  sslLib_ = libOfBackends(backends);
}

TDFeSSLCryptClass &TDFeSSL::crypt() const {
  if (!cryptClass_)
    throw EDFeException(
        QStringLiteral("Nenhuma biblioteca de criptografia selecionada (SSLCryptLib)"));
  return *cryptClass_;
}

TDFeSSLXmlSignClass &TDFeSSL::xmlSign() const {
  if (!xmlSignClass_)
    throw EDFeException(
        QStringLiteral("Nenhuma biblioteca de assinatura XML selecionada (SSLXmlSignLib)"));
  return *xmlSignClass_;
}

void TDFeSSL::setNumeroSerie(const QString &serial) {
  numeroSerie_ = normalisedSerial(serial);
  // A serial ranks last among the sources when loading, so the others are cleared to let it take
  // effect. An empty serial leaves them alone.
  if (!numeroSerie_.isEmpty()) {
    arquivoPFX_.clear();
    dadosPFX_.clear();
    urlPFX_.clear();
  }
  DescarregarCertificado();
}

void TDFeSSL::setArquivoPFX(const QString &path) {
  // The other sources are kept, so PKCS#12 data set earlier still takes precedence over this path.
  arquivoPFX_ = path;
  DescarregarCertificado();
}

void TDFeSSL::setDadosPFX(const QByteArray &pkcs12) {
  dadosPFX_ = pkcs12;
  DescarregarCertificado();
}

void TDFeSSL::setURLPFX(const QString &url) {
  urlPFX_ = url;
  DescarregarCertificado();
}

void TDFeSSL::setSenha(const QString &senha) {
  // The password may no longer fit the source, so the next use has to open the container again.
  senha_.assign(senha);
  DescarregarCertificado();
}

void TDFeSSL::setSenha(const SecretBytes &senha) {
  senha_.assign(senha);
  DescarregarCertificado();
}

bool TDFeSSL::CertificadoLido() const { return cryptClass_ && cryptClass_->CertificadoLido(); }

// The reference points into the crypt back-end: unloading resets its contents, and choosing
// another crypt library ends its life.
const TDadosCertificado &TDFeSSL::DadosCertificado() {
  CarregarCertificadoSeNecessario();
  return crypt().DadosCertificado();
}

void TDFeSSL::CarregarCertificado() { crypt().CarregarCertificado(); }

void TDFeSSL::CarregarCertificadoSeNecessario() {
  if (!CertificadoLido())
    CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
  if (cryptClass_)
    cryptClass_->DescarregarCertificado();
}

const LoadedCertificate &TDFeSSL::GetCertContextWinApi() {
  CarregarCertificadoSeNecessario();
  // The load above either succeeds or throws, so with the OpenSSL back-ends the pointer is set
  // here.
  return *crypt().certificado();
}

QString TDFeSSL::Assinar(const QString &ConteudoXML, const QString &docElement,
                         const QString &infElement, const QString &SignatureNode,
                         const QString &SelectionNamespaces, const QString &IdSignature,
                         const QString &IdAttr, const QString &IdSignatureValue) {
  if (AntesDeAssinar) {
    QString changed = ConteudoXML;
    AntesDeAssinar(changed);
    // A hook that alters the text takes over the signing: its result is returned as it stands and
    // no certificate is loaded. Unchanged text goes on to the normal path.
    if (changed != ConteudoXML)
      return changed;
  }
  CarregarCertificadoSeNecessario();
  const OpcoesAssinatura opcoes{SignatureNode, SelectionNamespaces, IdSignature, IdAttr,
                                IdSignatureValue};
  QString signedXml = xmlSign().Assinar(ConteudoXML, docElement, infElement, opcoes);
  const QString declaration = xmlDeclaration(ConteudoXML);
  // The signer may drop or rewrite the XML declaration. The caller's own is put back in its place,
  // while input without one leaves the signer's output as it is.
  if (!declaration.isEmpty() && xmlDeclaration(signedXml) != declaration)
    signedXml = declaration + withoutXmlDeclaration(signedXml);
  return signedXml;
}

bool TDFeSSL::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) {
  return xmlSign().Validar(ConteudoXML, ArqSchema, MsgErro);
}

QByteArray TDFeSSL::CalcHash(const QByteArray &AStream, TSSLDgst Digest, bool Assina,
                             TSSLHashOutput ModoSaida) {
  // Only signing needs the key, so a plain digest does not ask for a certificate.
  if (Assina)
    CarregarCertificadoSeNecessario();
  return formatOutput(crypt().CalcHash(AStream, Digest, Assina), ModoSaida);
}

void TDFeSSL::ValidarCNPJCertificado(const QString &CNPJDocumento) {
  const QString documento = base::digitsOnly(CNPJDocumento);
  // Other lengths, such as an 11-digit CPF, are outside this check and pass without loading a
  // certificate.
  if (documento.size() != 14)
    return;
  // This may load the certificate, so a load failure surfaces here. A holder identified by
  // anything but 14 digits ends the check without a complaint.
  const QString certificado = base::digitsOnly(DadosCertificado().CNPJ);
  if (certificado.size() != 14)
    return;
  const QString invalido = mensagemCnpjInvalido(documento);
  if (!invalido.isEmpty())
    throw EDFeException(QStringLiteral("Erro CNPJ Documento: ") + invalido);
  // The first 8 digits identify the company and the next 4 the branch. A certificate for
  // 12345678000195 therefore serves a document of 12345678000276.
  if (documento.left(8) != certificado.left(8))
    throw EDFeException(
        QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

QString TDFeSSL::Enviar(const QString &ConteudoXML, const QString &AURL, const QString &ASoapAction,
                        const QString &AMimeType, const QString &AAuthorizationHeader,
                        bool AValidateReturnCode) {
  // Loaded before the lock is taken, so a failed load neither waits for a running send nor reaches
  // the sender.
  if (UseCertificateHTTP)
    CarregarCertificadoSeNecessario();
  const QString mimeType =
      AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
  // Held until the sender returns, which serialises sends and also protects the lazy creation of
  // httpSender_.
  const std::lock_guard guard(sendLock_);
  if (!httpSender_) {
    // Taken inside sendLock_. Code that needs both must keep this order, or two threads could
    // block each other.
    const std::lock_guard registry(registryLock());
    const auto factory = httpFactories().find(httpLib_);
    if (factory != httpFactories().end())
      httpSender_ = factory->second(*this);
  }
  // Reached when no factory is registered for httpLib_ or when the factory returned an empty
  // sender; the next call tries again.
  if (!httpSender_)
    throw EDFeException(
        QStringLiteral("Nenhuma biblioteca HTTP disponível para o envio (SSLHttpLib)"));
  return httpSender_(
      {ConteudoXML, AURL, ASoapAction, mimeType, AAuthorizationHeader, AValidateReturnCode});
}

} // namespace tarvio::nfe_engine
