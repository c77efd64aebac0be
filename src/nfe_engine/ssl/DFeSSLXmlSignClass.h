#pragma once

#include <QString>

namespace tarvio::nfe_engine {

class TDFeSSL;

// What the signing call carries besides the text; all empty for an NF-e.
struct OpcoesAssinatura {
  QString SignatureNode;       // qualified name of the signature to replace; "Signature" if empty
  QString SelectionNamespaces; // xmlns:prefix="uri" declarations for that name's prefix
  QString IdSignature;         // Id of the Signature element
  QString IdAttr;              // attribute that carries the reference; "Id" if empty
  QString IdSignatureValue;    // Id of the SignatureValue element
};

// XML back-end of TDFeSSL: enveloped signature and schema validation. Digests, signatures and
// the certificate come from the facade's crypto back-end.
class TDFeSSLXmlSignClass {
public:
  explicit TDFeSSLXmlSignClass(TDFeSSL &ssl) : ssl_(ssl) {}
  virtual ~TDFeSSLXmlSignClass() = default;
  TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass &) = delete;
  TDFeSSLXmlSignClass &operator=(const TDFeSSLXmlSignClass &) = delete;

  virtual QString nomeClasse() const = 0;
  virtual QString Assinar(const QString &ConteudoXML, const QString &docElement,
                          const QString &infElement, const OpcoesAssinatura &opcoes) = 0;
  virtual bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) = 0;

protected:
  TDFeSSL &ssl_;
};

} // namespace tarvio::nfe_engine
