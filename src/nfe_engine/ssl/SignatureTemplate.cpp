/*
 * Builds the unsigned XMLDSig Signature element through TGerador, with the algorithm identifiers
 * chosen by digest and the digest, signature and certificate values left empty. Opening and
 * closing groups are written by separate calls, so the order of the calls is the order of the XML
 * and each opening needs its closing.
 */
#include "nfe_engine/ssl/SignatureTemplate.h"

#include "base/Exception.h"
#include "nfe_engine/Gerador.h"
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

// Both SHA and SHA1 map to the SHA-1 identifiers. The MD2, MD4, MD5 and RMD160 digests have no
// row, which makes signatureTemplate throw.
constexpr std::array<MethodRow, 4> kMethods{{
    {TSSLDgst::dgstSHA, xmldsig::kRsaSha1, xmldsig::kSha1},
    {TSSLDgst::dgstSHA1, xmldsig::kRsaSha1, xmldsig::kSha1},
    {TSSLDgst::dgstSHA256, xmldsig::kRsaSha256, xmldsig::kSha256},
    {TSSLDgst::dgstSHA512, xmldsig::kRsaSha512, xmldsig::kSha512},
}};

// ` name="value"`, or nothing for an empty value.
QString attribute(const char *name, const QString &value) {
  // The leading space lets the result follow a tag name directly; a caller that passes attributes
  // as a separate argument trims it.
  return value.isEmpty() ? QString()
                         : u' ' + QLatin1String(name) + QStringLiteral("=\"") +
                               TGerador::EscaparTexto(value) + u'"';
}

// An element the signer fills in, written empty as start and end tag.
void empty(TGerador &g, const char *tag, const QString &attributes = {}) {
  g.wCampo(TnfTipoCampo::tcStr, {}, QLatin1String(tag), 0, 0, TGerador::kObrigatorio, QString(), {},
           TTratamentoTexto::Nenhum, attributes);
}

} // namespace

// The digest is looked up before anything is written, so an unsupported one throws without partial
// output. A uri of NFe1 becomes the reference #NFe1, while an empty one gives an empty URI
// attribute.
QByteArray signatureTemplate(const QString &uri, TSSLDgst digest, const OpcoesAssinatura &opcoes,
                             const QString &nomeClasse) {
  const MethodRow *methods = nullptr;
  for (const MethodRow &row : kMethods)
    if (row.digest == digest)
      methods = &row;
  if (!methods)
    throw base::EDFeException(QStringLiteral("Digest ") + nomeDigest(digest) +
                              QStringLiteral(" não suportado em ") + nomeClasse);
  TGerador g;
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  // The text ends in a slash, making the element close itself, so no closing call follows.
  auto algorithm = [&g](const char *tag, const char *uri) {
    g.wGrupo(QLatin1String(tag) + QStringLiteral(" Algorithm=\"") + QLatin1String(uri) +
             QStringLiteral("\" /"));
  };
  g.wGrupo(QStringLiteral("Signature xmlns=\"") + QLatin1String(xmldsig::kNamespace) + u'"' +
           attribute("Id", opcoes.IdSignature));
  g.wGrupo(QStringLiteral("SignedInfo"));
  algorithm("CanonicalizationMethod", xmldsig::kC14N);
  algorithm("SignatureMethod", methods->signatureMethod);
  // The reference is the text found between the Id attribute's quotes, already escaped there.
  g.wGrupo(QStringLiteral("Reference URI=\"") + (uri.isEmpty() ? QString() : u'#' + uri) + u'"');
  g.wGrupo(QStringLiteral("Transforms"));
  // Verifiers apply transforms in the listed order: the Signature element is first taken out of
  // the signed content, and what remains is canonicalized.
  algorithm("Transform", xmldsig::kEnvelopedSignature);
  algorithm("Transform", xmldsig::kC14N);
  g.wGrupo(QStringLiteral("/Transforms"));
  algorithm("DigestMethod", methods->digestMethod);
  empty(g, "DigestValue");
  g.wGrupo(QStringLiteral("/Reference"));
  g.wGrupo(QStringLiteral("/SignedInfo"));
  empty(g, "SignatureValue", attribute("Id", opcoes.IdSignatureValue).trimmed());
  g.wGrupo(QStringLiteral("KeyInfo"));
  g.wGrupo(QStringLiteral("X509Data"));
  empty(g, "X509Certificate");
  g.wGrupo(QStringLiteral("/X509Data"));
  g.wGrupo(QStringLiteral("/KeyInfo"));
  g.wGrupo(QStringLiteral("/Signature"));
  return g.ArquivoFormatoXML.toUtf8();
}

} // namespace tarvio::nfe_engine
