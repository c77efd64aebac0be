#pragma once

#include "nfe_engine/Configuracoes.h"
#include "nfe_engine/NotasFiscais.h"
#include "nfe_engine/SchemasNFe.h"
#include "nfe_engine/ServicoAssinatura.h"

#include <QString>
#include <functional>
#include <optional>

namespace tarvio::nfe_engine {

// The NF-e engine: its settings and its documents.
class TMotorNFe {
public:
  TMotorNFe() : NotasFiscais(*this) {}
  TMotorNFe(const TMotorNFe &) = delete;
  TMotorNFe &operator=(const TMotorNFe &) = delete;

  TConfiguracoes Configuracoes;
  TNotasFiscais NotasFiscais;
  // The certificate service; attached by the owner, never owned here.
  TServicoAssinatura *SSL = nullptr;
  // The printing type of the attached DANFE renderer, when one is attached.
  std::optional<TnfTipoImpressao> TipoDANFE;
  // Called with the generated text before signing; when attached, the issuer's CNPJ is not
  // checked against the certificate.
  std::function<void(QString &xml)> OnAntesDeAssinar;
  // The engine's error path: a message of the system and the reason behind it.
  std::function<void(const QString &mensagem, const QString &causa)> OnErro;
  TSchemasNFe Schemas;

  // The certificate service, or EDFeException when none is attached.
  TServicoAssinatura &ServicoAssinatura() const;
  void ReportarErro(const QString &mensagem, const QString &causa) const;
};

} // namespace tarvio::nfe_engine
