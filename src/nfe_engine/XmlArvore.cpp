#include "nfe_engine/XmlArvore.h"

#include "base/Exception.h"

#include <QXmlStreamReader>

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
    switch (leitor.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (static_cast<int>(pilha.size()) > kProfundidadeMaxima)
        falhar(leitor, QStringLiteral("aninhamento excessivo"));
      TXmlNo &novo = pilha.back()->filhos.emplace_back();
      novo.nome = leitor.name().toString();
      novo.namespaceUri = leitor.namespaceUri().toString();
      for (const QXmlStreamAttribute &a : leitor.attributes())
        novo.atributos.append({a.name().toString(), a.value().toString()});
      pilha.push_back(&novo);
      break;
    }
    case QXmlStreamReader::EndElement:
      pilha.pop_back();
      break;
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
