#pragma once

#include "base/DateTime.h"
#include "nfe_engine/ws/NFeWebService.h"

namespace tarvio::nfe_engine {

// Submission of a batch (NFeAutorizacao4): the signed documents go out in an enviNFe; the answer
// retEnviNFe gives the receipt number of the batch.
class TNFeRecepcao : public TNFeWebService {
public:
  explicit TNFeRecepcao(TWebServices &owner);
  void Clear() override;

  QString Lote;
  bool Sincrono = false;
  bool Zipado = false;

  QString versao;
  TnfTipoAmbiente TpAmb = TnfTipoAmbiente::taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  base::TDateTime dhRecbto = 0;
  int TMed = 0;
  QString Recibo;
  QString Protocolo;

protected:
  QString nomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }
  void InicializarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarPrefixoArquivo() const override { return Lote; }
  QStringList elementosResultado() const override;
};

} // namespace tarvio::nfe_engine
