#pragma once

#include "nfe_engine/ssl/DFeSSLXmlSignClass.h"

namespace tarvio::nfe_engine {

// Enveloped XMLDSig signature (Canonical XML 1.0, RSA with the facade's digest) and XSD
// validation with libxml2.
class TDFeSSLXmlSignLibXml2 final : public TDFeSSLXmlSignClass {
public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;

  QString nomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }
  QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                  const OpcoesAssinatura &opcoes) override;
  bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) override;
};

} // namespace tarvio::nfe_engine
