#pragma once

#include "base/DateTime.h"
#include "nfe_engine/NFeProcNFe.h"
#include "nfe_engine/ws/NFeWebService.h"

#include <QStringList>

namespace tarvio::nfe_engine {

class NotaFiscal;

// The cancellation group of a status-query answer.
struct TRetCancNFe {
  TnfTipoAmbiente tpAmb = TnfTipoAmbiente::taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QString chNFe;
  base::TDateTime dhRecbto = 0;
  QString nProt;
};

// Status query of one document by its access key (NFeConsultaProtocolo4). A processed or
// cancelled answer refreshes the protocol of the document with that key and rewrites its file.
class TNFeConsulta : public TNFeWebService {
public:
  explicit TNFeConsulta(TWebServices &owner);
  void Clear() override;

  // Raises ENFeException "Chave "…" inválida." when the digits are not a valid access key.
  void setNFeChave(const QString &chave);
  const QString &NFeChave() const { return NFeChave_; }
  bool ExtrairEventos = false;

  QString versao;
  TnfTipoAmbiente TpAmb = TnfTipoAmbiente::taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString XMotivo;
  int cUF = 0;
  QString Protocolo;
  base::TDateTime DhRecbto = 0;
  TProcNFe protNFe;
  TRetCancNFe retCancNFe;
  QStringList procEventoNFe; // each event result as received
  QString RetNFeDFe;

protected:
  QString nomeClasse() const override { return QStringLiteral("TNFeConsulta"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarPrefixoArquivo() const override { return NFeChave_; }
  QStringList elementosResultado() const override;

private:
  TnfTipoAmbiente ambiente() const;
  void lerResposta(const QString &resultado);
  void atualizarNota(NotaFiscal &nota);

  QString NFeChave_;
  QString XMLprotNFe_; // the protNFe element as received
  QString eventos_;    // the procEventoNFe elements as received
};

} // namespace tarvio::nfe_engine
