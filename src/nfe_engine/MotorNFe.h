#pragma once

#include "nfe_engine/Configuracoes.h"
#include "nfe_engine/NotasFiscais.h"
#include "nfe_engine/SchemasNFe.h"
#include "nfe_engine/ServicoAssinatura.h"
#include "nfe_engine/ServicoAssinaturaDFeSSL.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/WebServiceTypes.h"
#include "nfe_engine/ws/WebServices.h"

#include <QString>
#include <functional>
#include <optional>

namespace tarvio::nfe_engine {

// The NF-e engine: its settings, its documents, its security service and its web-service client.
// What Configuracoes holds for the security service (back-ends, certificate, time-out, proxy,
// extra roots) is applied to SSL before each signature, validation and request, so it is set in
// Configuracoes; the TLS version is set on SSL itself (SSL.SSLType).
class TMotorNFe {
public:
  TMotorNFe();
  TMotorNFe(const TMotorNFe &) = delete;
  TMotorNFe &operator=(const TMotorNFe &) = delete;

  TConfiguracoes Configuracoes;
  TNotasFiscais NotasFiscais;
  TDFeSSL SSL;
  TWebServices WebServices;
  // The printing type of the attached DANFE renderer, when one is attached.
  std::optional<TnfTipoImpressao> TipoDANFE;
  // Called with the generated text before signing; when attached, the issuer's CNPJ is not
  // checked against the certificate.
  std::function<void(QString &xml)> OnAntesDeAssinar;
  // The engine's error path: a message of the system and the reason behind it.
  std::function<void(const QString &mensagem, const QString &causa)> OnErro;
  TSchemasNFe Schemas;

  // Signs, validates and transmits the documents as one batch, then attaches the protocols.
  bool Enviar(const QString &ALote, bool Imprimir = false, bool Sincrono = false,
              bool Zipado = false);
  bool Enviar(int ALote, bool Imprimir = false, bool Sincrono = false, bool Zipado = false);
  // Queries one key, or (empty key) every document by its own key.
  bool Consultar(const QString &AChave = QString(), bool AExtrairEventos = false);
  TStatusNFe Status() const { return WebServices.Status; }

  static bool CstatConfirmada(int cStat) { return nfe_engine::CstatConfirmada(cStat); }
  static bool CstatProcessado(int cStat) { return nfe_engine::CstatProcessado(cStat); }
  static bool CstatCancelada(int cStat) { return nfe_engine::CstatCancelada(cStat); }

  // The certificate service of the documents: the engine's own SSL, with the settings applied,
  // unless another one is attached (null returns to the own one; an attached one is not owned).
  TServicoAssinatura &ServicoAssinatura();
  void setServicoAssinatura(TServicoAssinatura *servico);

  // Brings SSL in step with Configuracoes; a back-end this build lacks raises here.
  void AplicarConfiguracoesSSL();
  void ReportarErro(const QString &mensagem, const QString &causa) const;

private:
  TServicoAssinaturaDFeSSL servicoProprio_;
  TServicoAssinatura *servicoAssinatura_;
  QString serieAplicada_;
  int revisaoSenhaAplicada_ = 0;
};

} // namespace tarvio::nfe_engine
