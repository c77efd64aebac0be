#pragma once

#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/ws/NFeConsulta.h"
#include "nfe_engine/ws/NFeRecepcao.h"
#include "nfe_engine/ws/NFeRetRecepcao.h"
#include "nfe_engine/ws/ServiceTable.h"
#include "nfe_engine/ws/WebServiceTypes.h"

#include <optional>

namespace tarvio::nfe_engine {

class TMotorNFe;
class TDFeSSL;

// The engine's web-service client: one object per service, the service table of the engine and
// what it is doing now. Requests go through the engine's TDFeSSL.
class TWebServices {
public:
  explicit TWebServices(TMotorNFe &motor);
  TWebServices(const TWebServices &) = delete;
  TWebServices &operator=(const TWebServices &) = delete;

  TNFeRecepcao Enviar;
  TNFeRetRecepcao Retorno;
  TNFeConsulta Consulta;
  TStatusNFe Status = TStatusNFe::stIdle;

  // Submits the batch and polls its receipt; raises with the authority's reason when the batch
  // is not received or ends unprocessed or without any document authorised.
  bool Envia(const QString &ALote, bool ASincrono = false, bool AZipado = false);

  // TMotorNFe.Enviar: signs, validates and transmits the engine's documents as one batch.
  bool EnviarNFe(const QString &ALote, bool Imprimir = false, bool Sincrono = false,
                 bool Zipado = false);
  // TMotorNFe.Consultar: queries one key, or (empty key) every document by its own key.
  bool Consultar(const QString &AChave = QString(), bool AExtrairEventos = false);

  // TMotorDFe.LerServicoDeParams: the table is read at the first lookup and kept until
  // Configuracoes.WebServices.Params is replaced (emptied: read again).
  void LerServicoDeParams(const QString &ModeloDFe, const QString &UF, TnfTipoAmbiente TipoAmbiente,
                          const QString &NomeServico, double &Versao, QString &URL,
                          QString &Servico, QString &SoapAction);

  TMotorNFe &motor() const { return motor_; }
  TDFeSSL &ssl() const;

private:
  const ServiceTable &tabela();

  TMotorNFe &motor_;
  std::optional<ServiceTable> tabela_;
  QStringList paramsDaTabela_; // the lines tabela_ was built from
};

} // namespace tarvio::nfe_engine
