#include "nfe_engine/ssl/SignatureTemplate.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSLXmlSignClass.h"
#include "nfe_engine/ssl/XmlDSigIdentifiers.h"

#include <array>

namespace tarvio::nfe_engine {

namespace {

struct MethodRow {
  TSSLDgst digest;
  const char *signatureMethod;
  const char *digestMethod;
};

constexpr std::array<MethodRow, 4> kMethods{{
    {TSSLDgst::dgstSHA, xmldsig::kRsaSha1, xmldsig::kSha1},
    {TSSLDgst::dgstSHA1, xmldsig::kRsaSha1, xmldsig::kSha1},
    {TSSLDgst::dgstSHA256, xmldsig::kRsaSha256, xmldsig::kSha256},
    {TSSLDgst::dgstSHA512, xmldsig::kRsaSha512, xmldsig::kSha512},
}};

QString escapedAttribute(QString value) {
  return value.replace(u'&', QLatin1String("&amp;"))
      .replace(u'<', QLatin1String("&lt;"))
      .replace(u'"', QLatin1String("&quot;"));
}

QString idAttribute(const QString &id) {
  return id.isEmpty() ? QString() : QStringLiteral(" Id=\"") + escapedAttribute(id) + u'"';
}

} // namespace

QByteArray signatureTemplate(const QString &uri, TSSLDgst digest, const OpcoesAssinatura &opcoes,
                             const QString &nomeClasse) {
  const MethodRow *methods = nullptr;
  for (const MethodRow &row : kMethods)
    if (row.digest == digest)
      methods = &row;
  if (!methods)
    throw base::EDFeException(QStringLiteral("Digest ") + nomeDigest(digest) +
                              QStringLiteral(" não suportado em ") + nomeClasse);
  const QString c14n = QLatin1String(xmldsig::kC14N);
  // The reference is the text found between the Id attribute's quotes, already escaped there.
  const QString text =
      QStringLiteral("<Signature xmlns=\"") + QLatin1String(xmldsig::kNamespace) + u'"' +
      idAttribute(opcoes.IdSignature) + QStringLiteral(">") + QStringLiteral("<SignedInfo>") +
      QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />") +
      QStringLiteral("<SignatureMethod Algorithm=\"") + QLatin1String(methods->signatureMethod) +
      QStringLiteral("\" />") + QStringLiteral("<Reference URI=\"") +
      (uri.isEmpty() ? QString() : u'#' + uri) + QStringLiteral("\">") +
      QStringLiteral("<Transforms>") + QStringLiteral("<Transform Algorithm=\"") +
      QLatin1String(xmldsig::kEnvelopedSignature) + QStringLiteral("\" />") +
      QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" />") +
      QStringLiteral("</Transforms>") + QStringLiteral("<DigestMethod Algorithm=\"") +
      QLatin1String(methods->digestMethod) + QStringLiteral("\" />") +
      QStringLiteral("<DigestValue></DigestValue>") + QStringLiteral("</Reference>") +
      QStringLiteral("</SignedInfo>") + QStringLiteral("<SignatureValue") +
      idAttribute(opcoes.IdSignatureValue) + QStringLiteral("></SignatureValue>") +
      QStringLiteral("<KeyInfo>") +
      QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>") +
      QStringLiteral("</KeyInfo>") + QStringLiteral("</Signature>");
  return text.toUtf8();
}

} // namespace tarvio::nfe_engine
