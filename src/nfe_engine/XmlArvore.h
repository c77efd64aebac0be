#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

namespace tarvio::nfe_engine {

// A parsed XML element: local name, attributes, its own text and its child elements.
struct TXmlNo {
  QString nome;
  QString namespaceUri;
  QList<QPair<QString, QString>> atributos;
  QString texto;
  std::vector<TXmlNo> filhos;
  // Where the element stands in the parsed text: its start tag begins at `inicio` and its end
  // tag ends before `fim`; its content runs from `inicioConteudo` to `fimConteudo`.
  qsizetype inicio = 0;
  qsizetype inicioConteudo = 0;
  qsizetype fimConteudo = 0;
  qsizetype fim = 0;

  const TXmlNo *filho(QStringView nomeFilho) const;
  std::vector<const TXmlNo *> filhosChamados(QStringView nomeFilho) const;
  QString atributo(QStringView nomeAtributo) const;
  // Text of the named child; empty when there is none.
  QString textoDe(QStringView nomeFilho) const;
  bool tem(QStringView nomeFilho) const { return filho(nomeFilho) != nullptr; }
  // The element as it stands in `xml`, the text it was parsed from, tags included.
  QString textoOriginal(const QString &xml) const { return xml.mid(inicio, fim - inicio); }
  // Its content as it stands in `xml`.
  QString conteudoOriginal(const QString &xml) const {
    return xml.mid(inicioConteudo, fimConteudo - inicioConteudo);
  }
};

// Parses a whole document; throws EDFeException with the parser's reason and position when the
// text is not well-formed or nests deeper than any NF-e does.
TXmlNo LerArvoreXml(const QString &xml);

} // namespace tarvio::nfe_engine
