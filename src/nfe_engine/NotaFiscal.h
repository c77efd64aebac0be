#pragma once

#include "nfe_engine/Configuracoes.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/NFeW.h"

#include <QString>

namespace tarvio::nfe_engine {

class TMotorNFe;

// One document of the engine with its writer and the texts of its life: generated,
// signed, validated, written to disk.
class NotaFiscal {
public:
  explicit NotaFiscal(TMotorNFe &motor);
  NotaFiscal(const NotaFiscal &) = delete;
  NotaFiscal &operator=(const NotaFiscal &) = delete;

  TNFe NFe;
  TNFeW NFeW;
  TConfiguracoes *Configuracoes;
  QString XMLOriginal;
  QString XMLAssinado;
  QString Alertas;
  QString ErroValidacao;
  QString ErroValidacaoCompleto;
  QString ErroRegrasdeNegocios;
  QString NomeArq;

  // Runs the writer with the engine's settings; XMLOriginal and Alertas take the result.
  QString GerarXML();
  // Generates and signs through the engine's certificate service; XMLAssinado takes the result.
  void Assinar();
  // Validates XMLAssinado (or XMLOriginal) against the NF-e schema; throws ENFeException.
  void Validar();
  // Writes XMLOriginal, generating it first when empty. False on failure, which goes to the
  // engine's error path with "Erro ao salvar.".
  bool GravarXML(const QString &NomeArquivo = {}, const QString &PathArquivo = {});
  QString CalcularNomeArquivoCompleto(const QString &NomeArquivo = {},
                                      const QString &PathArquivo = {}) const;
  // The digits of infNFe.ID: the access key.
  QString NumID() const;
  // Loads a document from its XML; XMLOriginal keeps the text.
  void LerXML(const QString &xml);

private:
  TMotorNFe *motor_;
  QString pastaNFe() const;
};

} // namespace tarvio::nfe_engine
