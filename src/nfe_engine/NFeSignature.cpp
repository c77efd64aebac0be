/*
 * Writes the XML Signature element from values already held in TSignature; nothing here hashes,
 * signs or reads a certificate. GerarXML fills the object's own Gerador in document order.
 * TNFeW::gerarSignature sets URI first and then takes the resulting text into the NF-e. Digest,
 * signature and certificate may still be empty, which gives the skeleton of an unsigned document.
 */
#include "nfe_engine/NFeSignature.h"

namespace tarvio::nfe_engine {

void TSignature::GerarXML() {
  using T = TnfTipoCampo;
  // Each run starts afresh: the tag path of the previous run would otherwise pile up.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ListaDeAlertas.clear();
  Gerador.TagNivel.clear();
  Gerador.Opcoes.NivelIdentacao = 0;
  Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
  // The trailing slash marks an element without content, so these calls have no matching closing
  // wGrupo, unlike the other groups here.
  auto algoritmo = [&](const QString &tag, const QString &uri) {
    Gerador.wGrupo(tag + QLatin1Char(' ') + Gerador.Atributo(QStringLiteral("Algorithm"), uri) +
                   QLatin1Char('/'));
  };
  Gerador.wGrupo(QStringLiteral("Signature ") +
                     Gerador.Atributo(QStringLiteral("xmlns"), kNamespaceXMLDSig),
                 QStringLiteral("XS01"));
  Gerador.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
  algoritmo(QStringLiteral("CanonicalizationMethod"), kAlgoritmoC14N);
  algoritmo(QStringLiteral("SignatureMethod"), kAlgoritmoRSASHA1);
  Gerador.wGrupo(QStringLiteral("Reference ") + Gerador.Atributo(QStringLiteral("URI"), URI),
                 QStringLiteral("XS05"));
  Gerador.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS06"));
  // Transforms apply in document order: the Signature element is taken out first, then what
  // remains is canonicalised. Swapping the two lines would describe a different processing chain.
  algoritmo(QStringLiteral("Transform"), kAlgoritmoEnveloped);
  algoritmo(QStringLiteral("Transform"), kAlgoritmoC14N);
  Gerador.wGrupo(QStringLiteral("/Transforms"));
  algoritmo(QStringLiteral("DigestMethod"), kAlgoritmoSHA1);
  // The minimum of 0 leaves room for an empty value, and Nenhum passes the text without treatment,
  // as for the two values below.
  Gerador.wCampo(T::tcStr, QStringLiteral("XS11"), QStringLiteral("DigestValue"), 0, 999,
                 TGerador::kObrigatorio, DigestValue, QStringLiteral("Digest Value"),
                 TTratamentoTexto::Nenhum);
  Gerador.wGrupo(QStringLiteral("/Reference"));
  Gerador.wGrupo(QStringLiteral("/SignedInfo"));
  Gerador.wCampo(T::tcStr, QStringLiteral("XS12"), QStringLiteral("SignatureValue"), 0, 999,
                 TGerador::kObrigatorio, SignatureValue, QStringLiteral("Signature Value"),
                 TTratamentoTexto::Nenhum);
  Gerador.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS13"));
  Gerador.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS14"));
  Gerador.wCampo(T::tcStr, QStringLiteral("XS15"), QStringLiteral("X509Certificate"), 0, 999,
                 TGerador::kObrigatorio, X509Certificate, QStringLiteral("X509 Certificate"),
                 TTratamentoTexto::Nenhum);
  Gerador.wGrupo(QStringLiteral("/X509Data"));
  Gerador.wGrupo(QStringLiteral("/KeyInfo"));
  Gerador.wGrupo(QStringLiteral("/Signature"));
}

} // namespace tarvio::nfe_engine
