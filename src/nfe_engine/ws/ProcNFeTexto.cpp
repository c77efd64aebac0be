/*
 * Joins a signed document and its protocol into one nfeProc text. It cuts and joins strings
 * instead of rebuilding the XML, because the signature holds only while the signed content stays
 * unchanged.
 */
#include "nfe_engine/ws/ProcNFeTexto.h"

#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFeSignature.h"

namespace tarvio::nfe_engine {

QString SemDeclaracaoXML(const QString &xml) {
  const QString text = xml.trimmed();
  if (!text.startsWith(QStringLiteral("<?xml")))
    return text;
  // A declaration that is never closed leaves the trimmed text whole.
  const qsizetype end = text.indexOf(QStringLiteral("?>"));
  return end < 0 ? text : text.mid(end + 2).trimmed();
}

QString GerarNFeProc(const QString &xmlNFe, const QString &xmlProt, const QString &versao) {
  const QString inicio = QStringLiteral("<NFe xmlns");
  const qsizetype start = xmlNFe.indexOf(inicio);
  const qsizetype end = xmlNFe.indexOf(QStringLiteral("</NFe>"), start);
  // The slice leaves out the opening characters held in inicio and the closing tag; both are
  // written back around it below.
  const QString nfe = start < 0 || end < 0
                          ? QString()
                          : xmlNFe.mid(start + inicio.size(), end - start - inicio.size());

  TGerador gerador;
  gerador.wTexto(kDeclaracaoUTF8);
  gerador.wGrupo(QStringLiteral("nfeProc ") + gerador.Atributo(QStringLiteral("versao"), versao) +
                 QLatin1Char(' ') + gerador.Atributo(QStringLiteral("xmlns"), kNamespaceNFe));
  gerador.wTexto(inicio + nfe + QStringLiteral("</NFe>"));
  gerador.wTexto(xmlProt);
  gerador.wGrupo(QStringLiteral("/nfeProc"));
  return gerador.ArquivoFormatoXML;
}

} // namespace tarvio::nfe_engine
