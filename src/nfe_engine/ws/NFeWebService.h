#pragma once

#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/ssl/SSLTypes.h"
#include "nfe_engine/ws/DFeWebService.h"

namespace tarvio::nfe_engine {

// The NF-e services: the address from the service table, the TLS setting and the SOAP header
// element kept across the call, and the client certificate presented on every request.
class TNFeWebService : public TDFeWebService {
public:
  using TDFeWebService::TDFeWebService;
  void Clear() override;

protected:
  void InicializarServico() override;
  void FinalizarServico() override;
  QString GerarCabecalhoSoap() const override;

  // Model, state and environment of the batch's first document (or of the settings without a
  // document); the environment must be the configured one.
  void DefinirURLDoLote(const QString &servico);
  // Looks the service up for the model number, the state or authoriser code and the environment.
  void LerServico(int modelo, int cUF, TnfTipoAmbiente ambiente, const QString &servico);
  // The namespace and action the table did not give: prefix + service, namespace + operation.
  void ServicoEAcaoPadrao(const QString &servico, const QString &operacao);
  // The document version of the first document, else the configured one.
  double VersaoDF() const;
  // The field writer of the service's message, on the configured text options, unindented.
  void ConfigurarGerador(TGerador &gerador) const;

private:
  TSSLType FOldSSLType = TSSLType::LT_TLSv1_2;
  QString FOldHeaderElement;
  bool guardado_ = false; // the two above hold the values to put back
  int cUFCabecalho_ = 0;
};

} // namespace tarvio::nfe_engine
