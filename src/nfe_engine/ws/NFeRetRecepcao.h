#pragma once

#include "base/DateTime.h"
#include "nfe_engine/ws/NFeWebService.h"

#include <vector>

namespace tarvio::nfe_engine {

class NotaFiscal;

// One protNFe of a receipt-query answer.
struct TProtDFe {
  QString XMLprotDFe; // the whole element as received, tags included
  QString Id;
  TnfTipoAmbiente tpAmb = TnfTipoAmbiente::taHomologacao;
  QString verAplic;
  QString chDFe;
  base::TDateTime dhRecbto = 0;
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  int cMsg = 0;
  QString xMsg;
};

// Query of a batch receipt (NFeRetAutorizacao4), repeated while the batch is being processed;
// the protocols of a processed batch are attached to their documents.
class TNFeRetRecepcao : public TNFeWebService {
public:
  explicit TNFeRetRecepcao(TWebServices &owner);
  // The result of the protocols' processing when the batch was processed (104), else false.
  bool Executar() override;
  void Clear() override;

  QString Recibo;

  QString versao;
  TnfTipoAmbiente TpAmb = TnfTipoAmbiente::taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  int cMsg = 0;
  QString xMsg;
  QString ChaveNFe;
  QString Protocolo;
  std::vector<TProtDFe> ProtDFe;

protected:
  QString nomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarPrefixoArquivo() const override { return Recibo; }
  QStringList elementosResultado() const override;

private:
  bool TratarRecibo();
  void anexarProtocolo(NotaFiscal &nota, const TProtDFe &protocolo);
};

// Writes a document after its protocol changed: its existing file is rewritten in place, and the
// computed file is written too when it is another one.
void GravarNotaAtualizada(NotaFiscal &nota);

} // namespace tarvio::nfe_engine
