#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// What the documents ask of the engine's certificate service: the enveloped signature, schema
// validation and the check that the certificate belongs to the issuer. The engine serves them
// with its own TDFeSSL unless another is attached; each call raises EDFeException with the
// service's own text when it fails.
class TServicoAssinatura {
public:
  virtual ~TServicoAssinatura() = default;

  // The text with a Signature element appended to `docElement`, signing `infElement`.
  virtual QString Assinar(const QString &ConteudoXML, const QString &docElement,
                          const QString &infElement) = 0;
  // True when valid; otherwise false with the validator's message.
  virtual bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) = 0;
  virtual void ValidarCNPJCertificado(const QString &CNPJDocumento) = 0;
};

} // namespace tarvio::nfe_engine
