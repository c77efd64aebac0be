#pragma once

#include "nfe_engine/ServicoAssinatura.h"

namespace tarvio::nfe_engine {

class TDFeSSL;

// The documents' certificate service served by a TDFeSSL: the enveloped signature with no
// optional arguments, schema validation and the issuer check, each with the facade's own texts.
class TServicoAssinaturaDFeSSL final : public TServicoAssinatura {
public:
  explicit TServicoAssinaturaDFeSSL(TDFeSSL &ssl) : ssl_(ssl) {}

  QString Assinar(const QString &ConteudoXML, const QString &docElement,
                  const QString &infElement) override;
  bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) override;
  void ValidarCNPJCertificado(const QString &CNPJDocumento) override;

private:
  TDFeSSL &ssl_;
};

} // namespace tarvio::nfe_engine
