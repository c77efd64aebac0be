/*
 * Finds the NFe element in a text and cuts it out of the source characters instead of writing it
 * anew, so its bytes stay as they were. ExtrairNFe parses with a stream reader and uses its
 * offsets as cut positions; RaizNFe answers from the first start tag alone whether such a cut is
 * needed.
 */
#include "nfe_engine/ExtrairNFe.h"

#include "nfe_engine/NFeSignature.h"

#include <QXmlStreamReader>

namespace tarvio::nfe_engine {

QString ExtrairNFe(const QString &xml) {
  QXmlStreamReader leitor(xml);
  qsizetype inicio = -1;
  // Counts the open elements inside the NFe. In <NFe><a></a></NFe> it goes to 1 and back to 0, so
  // the next end tag is the NFe's own.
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
      // The place is right after "<NFe", or after the prefixed name; an empty declaracao changes
      // nothing.
      elemento.insert(1 + leitor.qualifiedName().size(), declaracao);
      return elemento;
    }
  }
  // A parse error also ends the loop, so an NFe that is never closed comes here.
  return {};
}

bool RaizNFe(const QString &xml) {
  qsizetype i = 0;
  auto pularEspacos = [&] {
    while (i < xml.size() && (xml[i].isSpace() || xml[i] == QChar(0xFEFF)))
      ++i;
  };
  pularEspacos();
  if (QStringView(xml).sliced(i).startsWith(u"<?xml")) {
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), i);
    if (fim < 0)
      return false;
    i = fim + 2;
    pularEspacos();
  }
  const QStringView inicio = QStringView(xml).sliced(i);
  // The fifth character keeps out longer names that begin with NFe.
  if (!inicio.startsWith(u"<NFe") || inicio.size() < 5 ||
      (inicio[4] != QLatin1Char(' ') && inicio[4] != QLatin1Char('>')))
    return false;
  const qsizetype fimTag = inicio.indexOf(QLatin1Char('>'));
  return inicio.first(fimTag < 0 ? 0 : fimTag)
      .contains(QStringLiteral(" xmlns=\"") + kNamespaceNFe + QLatin1Char('"'));
}

} // namespace tarvio::nfe_engine
