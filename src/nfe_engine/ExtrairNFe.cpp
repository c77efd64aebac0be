#include "nfe_engine/ExtrairNFe.h"

#include "nfe_engine/NFeSignature.h"

#include <QXmlStreamReader>

namespace tarvio::nfe_engine {

QString ExtrairNFe(const QString &xml) {
  QXmlStreamReader leitor(xml);
  qsizetype inicio = -1;
  int profundidade = 0;
  QString declaracao;
  while (!leitor.atEnd()) {
    const auto token = leitor.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (inicio >= 0) {
        ++profundidade;
        continue;
      }
      if (leitor.name() != QLatin1String("NFe") || leitor.namespaceUri() != kNamespaceNFe)
        continue;
      // No '<' can stand inside an attribute value, so the last one before the end of the start
      // tag opens it.
      inicio = xml.lastIndexOf(QLatin1Char('<'), leitor.characterOffset() - 1);
      const QStringView prefixo = leitor.prefix();
      bool declarado = false;
      for (const QXmlStreamNamespaceDeclaration &d : leitor.namespaceDeclarations())
        declarado = declarado || d.prefix() == prefixo;
      if (!declarado)
        declaracao = (prefixo.isEmpty() ? QStringLiteral(" xmlns=\"")
                                        : QStringLiteral(" xmlns:") + prefixo.toString() +
                                              QStringLiteral("=\"")) +
                     kNamespaceNFe + QLatin1Char('"');
    } else if (token == QXmlStreamReader::EndElement && inicio >= 0) {
      if (profundidade-- > 0)
        continue;
      QString elemento = xml.mid(inicio, leitor.characterOffset() - inicio);
      elemento.insert(1 + leitor.qualifiedName().size(), declaracao);
      return elemento;
    }
  }
  return {};
}

} // namespace tarvio::nfe_engine
