#include "nfe_engine/XmlArvore.h"

#include "base/Exception.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace tarvio::nfe_engine {

namespace {

// An NF-e nests about ten levels; anything far deeper is not one and would only cost memory.
constexpr int kProfundidadeMaxima = 64;

[[noreturn]] void falhar(const QXmlStreamReader &leitor, const QString &motivo) {
  throw base::EDFeException(QStringLiteral("XML inválido: %1 (linha %2, coluna %3)")
                                .arg(motivo)
                                .arg(leitor.lineNumber())
                                .arg(leitor.columnNumber()));
}

// Where the tag that the reader reads next begins: the reader's offset stands on its "<", just
// past it when text came before, or before blanks it does not report (outside the root).
qsizetype inicioDaMarca(const QString &xml, qsizetype antes) {
  const qsizetype marca = xml.indexOf(QLatin1Char('<'), std::max<qsizetype>(antes - 1, 0));
  return marca < 0 ? antes : marca;
}

} // namespace

const TXmlNo *TXmlNo::filho(QStringView nomeFilho) const {
  for (const TXmlNo &f : filhos)
    if (f.nome == nomeFilho)
      return &f;
  return nullptr;
}

std::vector<const TXmlNo *> TXmlNo::filhosChamados(QStringView nomeFilho) const {
  std::vector<const TXmlNo *> lista;
  for (const TXmlNo &f : filhos)
    if (f.nome == nomeFilho)
      lista.push_back(&f);
  return lista;
}

QString TXmlNo::atributo(QStringView nomeAtributo) const {
  for (const auto &[nomeA, valor] : atributos)
    if (nomeA == nomeAtributo)
      return valor;
  return {};
}

QString TXmlNo::textoDe(QStringView nomeFilho) const {
  const TXmlNo *f = filho(nomeFilho);
  return f ? f->texto : QString();
}

TXmlNo LerArvoreXml(const QString &xml) {
  QXmlStreamReader leitor(xml);
  TXmlNo raiz;
  std::vector<TXmlNo *> pilha{&raiz};
  while (!leitor.atEnd()) {
    const qsizetype antes = leitor.characterOffset();
    switch (leitor.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (static_cast<int>(pilha.size()) > kProfundidadeMaxima)
        falhar(leitor, QStringLiteral("aninhamento excessivo"));
      TXmlNo &novo = pilha.back()->filhos.emplace_back();
      novo.inicio = inicioDaMarca(xml, antes);
      novo.inicioConteudo = leitor.characterOffset();
      novo.nome = leitor.name().toString();
      novo.namespaceUri = leitor.namespaceUri().toString();
      for (const QXmlStreamAttribute &a : leitor.attributes())
        novo.atributos.append({a.name().toString(), a.value().toString()});
      pilha.push_back(&novo);
      break;
    }
    case QXmlStreamReader::EndElement: {
      TXmlNo &fechado = *pilha.back();
      fechado.fim = leitor.characterOffset();
      // A self-closed element ends where its start tag does and has no content.
      fechado.fimConteudo =
          fechado.fim == fechado.inicioConteudo ? fechado.fim : inicioDaMarca(xml, antes);
      pilha.pop_back();
      break;
    }
    case QXmlStreamReader::Characters:
      if (pilha.size() > 1)
        pilha.back()->texto += leitor.text();
      break;
    default:
      break;
    }
  }
  if (leitor.hasError())
    falhar(leitor, leitor.errorString());
  if (raiz.filhos.empty())
    throw base::EDFeException(QStringLiteral("XML inválido: documento vazio"));
  return std::move(raiz.filhos.front());
}

} // namespace tarvio::nfe_engine
