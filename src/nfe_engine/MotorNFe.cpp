/*
 * Forwards sending and querying to the web-service client and keeps the security service in step
 * with the settings. ServicoAssinatura hands out the certificate service, pushing Configuracoes
 * into SSL first when the engine's own one is active. Errors reach the host through OnErro.
 */
#include "nfe_engine/MotorNFe.h"

namespace tarvio::nfe_engine {

// Members are built in declaration order, so NotasFiscais receives the engine before SSL and
// WebServices exist; its constructor may keep the reference but not use them.
TMotorNFe::TMotorNFe()
    : NotasFiscais(*this), WebServices(*this), servicoProprio_(SSL),
      servicoAssinatura_(&servicoProprio_) {}

bool TMotorNFe::Enviar(const QString &ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  return WebServices.EnviarNFe(ALote, Imprimir, Sincrono, Zipado);
}

bool TMotorNFe::Enviar(int ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
}

bool TMotorNFe::Consultar(const QString &AChave, bool AExtrairEventos) {
  return WebServices.Consultar(AChave, AExtrairEventos);
}

// An attached service is returned as it is, without the engine's settings.
TServicoAssinatura &TMotorNFe::ServicoAssinatura() {
  if (servicoAssinatura_ == &servicoProprio_)
    AplicarConfiguracoesSSL();
  return *servicoAssinatura_;
}

void TMotorNFe::setServicoAssinatura(TServicoAssinatura *servico) {
  servicoAssinatura_ = servico != nullptr ? servico : &servicoProprio_;
}

// Setting an unchanged back-end keeps the loaded certificate. The serial and the password are
// passed on once per assignment (a scrambled password cannot be compared), so a certificate set
// on SSL directly stays until Configuracoes names another.
void TMotorNFe::AplicarConfiguracoesSSL() {
  const TConfiguracoesGeral &geral = Configuracoes.Geral;
  SSL.setSSLCryptLib(geral.SSLCryptLib());
  SSL.setSSLHttpLib(geral.SSLHttpLib());
  SSL.setSSLXmlSignLib(geral.SSLXmlSignLib());

  const TConfiguracoesCertificados &certificados = Configuracoes.Certificados;
  // The applied value is recorded after the setter returns, so one that throws is tried again on
  // the next call. With revision 1 applied, revision 2 passes the password once, and the next call
  // skips it.
  if (serieAplicada_ != certificados.NumeroSerie()) {
    SSL.setNumeroSerie(certificados.NumeroSerie());
    serieAplicada_ = certificados.NumeroSerie();
  }
  if (revisaoSenhaAplicada_ != certificados.RevisaoSenha()) {
    SSL.setSenha(certificados.Senha());
    revisaoSenhaAplicada_ = certificados.RevisaoSenha();
  }

  const TConfiguracoesWebServices &ws = Configuracoes.WebServices;
  // Copied on every call, so a proxy or time-out set directly on SSL is overwritten.
  SSL.TimeOut = ws.TimeOut();
  SSL.ProxyHost = ws.ProxyHost;
  SSL.ProxyPort = ws.ProxyPort;
  SSL.ProxyUser = ws.ProxyUser;
  SSL.setProxyPass(ws.ProxyPass());
  SSL.extraRootsFolder = ws.PathRaizesAdicionais;
}

void TMotorNFe::ReportarErro(const QString &mensagem, const QString &causa) const {
  // Calling an empty std::function throws, so without a handler the error is dropped.
  if (OnErro)
    OnErro(mensagem, causa);
}

} // namespace tarvio::nfe_engine
