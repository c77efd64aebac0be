#pragma once

#include "nfe_engine/Gerador.h"

#include <QString>

namespace tarvio::nfe_engine {

inline const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
inline const QString kNamespaceXMLDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
inline const QString kAlgoritmoC14N =
    QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
inline const QString kAlgoritmoEnveloped =
    QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
inline const QString kAlgoritmoRSASHA1 =
    QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
inline const QString kAlgoritmoSHA1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");

// The signature values of a document and the writer of its Signature element.
class TSignature {
public:
  TGerador Gerador;
  QString URI;
  QString DigestValue;
  QString SignatureValue;
  QString X509Certificate;

  // Writes the Signature skeleton into Gerador, empty elements as start and end tag.
  void GerarXML();
  void Assign(const TSignature &other) { *this = other; }
};

} // namespace tarvio::nfe_engine
