/*
 * Holds the setters and conversions of the engine's settings that do more than store a value. The
 * SSL setters keep the library and its three back-ends in step, in both directions, and the
 * certificate setters normalise the serial number and count the passwords.
 */
#include "nfe_engine/Configuracoes.h"

#include <QCoreApplication>

namespace tarvio::nfe_engine {

int ModeloNumero(TpcnModeloDF modelo) { return modelo == TpcnModeloDF::moNFCe ? 65 : 55; }

double VersaoNumero(TpcnVersaoDF versao) {
  switch (versao) {
  case TpcnVersaoDF::ve200:
    return 2.00;
  case TpcnVersaoDF::ve300:
    return 3.00;
  case TpcnVersaoDF::ve310:
    return 3.10;
  // Leaves the switch for the common return, which also serves a value outside the enum.
  case TpcnVersaoDF::ve400:
    break;
  }
  return 4.00;
}

void TConfiguracoesGeral::setSSLLib(TSSLLib lib) {
  sslLib_ = lib;
  backendsOfLib(lib, backends_);
}

// The back-end is stored first, because the library is derived from all three.
void TConfiguracoesGeral::setSSLCryptLib(TSSLCryptLib lib) {
  backends_.crypt = lib;
  sslLib_ = libOfBackends(backends_);
}

void TConfiguracoesGeral::setSSLHttpLib(TSSLHttpLib lib) {
  backends_.http = lib;
  sslLib_ = libOfBackends(backends_);
}

void TConfiguracoesGeral::setSSLXmlSignLib(TSSLXmlSignLib lib) {
  backends_.xmlSign = lib;
  sslLib_ = libOfBackends(backends_);
}

QString TConfiguracoesArquivos::PastaSalvar() const {
  if (!PathSalvar.trimmed().isEmpty())
    return PathSalvar;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/Docs");
}

void TConfiguracoesCertificados::setNumeroSerie(const QString &serie) {
  QString limpo = serie;
  limpo.remove(QLatin1Char(' '));
  numeroSerie_ = limpo.trimmed().toUpper();
}

// The count rises even when the same password is assigned again.
void TConfiguracoesCertificados::setSenha(const QString &senha) {
  senha_.assign(senha);
  ++revisaoSenha_;
}

void TConfiguracoesCertificados::setSenha(const SecretBytes &senha) {
  senha_.assign(senha);
  ++revisaoSenha_;
}

} // namespace tarvio::nfe_engine
