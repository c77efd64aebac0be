/*
 * Keeps a pair of files on disk for each NF-e, the signed XML and a small text record, both named
 * by the 44-digit key. The record alone makes a pending NF-e visible: lerPendencias lists records
 * and never looks for XML files. Writing therefore ends with the record and removal starts with
 * it, so a stop halfway leaves at most an XML that is not listed. Writer and reader share one
 * table of integer fields, which keeps the two formats in step.
 */
#include "nfe/PendenciaNFe.h"

#include "base/Exception.h"
#include "platform/AtomicFile.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace tarvio::nfe {

namespace {

const QString kSufixoRegistro = QStringLiteral(".pendente");
const QString kSufixoXml = QStringLiteral("-nfe.xml");

// One "name=value" line per field, in this order.
struct CampoPendencia {
  const char *nome;
  int PendenciaNFe::*campo;
};
// Drives both texto and ler. ler rejects a record that lacks one of these names, so a field added
// here makes the records already on disk unreadable.
constexpr CampoPendencia kCampos[] = {
    {"NumeroVenda", &PendenciaNFe::NumeroVenda},
    {"NumeroCli", &PendenciaNFe::NumeroCli},
    {"CodEmpresa", &PendenciaNFe::CodEmpresa},
    {"NumeroNFe", &PendenciaNFe::NumeroNFe},
    {"Serie", &PendenciaNFe::Serie},
};
const QString kChave = QStringLiteral("Chave");
const QString kLancamentos = QStringLiteral("Lancamentos");

// The key becomes part of a file name, so the public functions check it before they build a path
// from it: 44 digits leave no room for separators or wildcards.
bool chaveValida(const QString &chave) {
  static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
  return digitos.match(chave).hasMatch();
}

QString pasta() { return platform::mapPath(kPastaPendentes); }

QString caminho(const QString &chave, const QString &sufixo) {
  return platform::joinPath(pasta(), chave + sufixo);
}

QByteArray texto(const PendenciaNFe &p) {
  QString t;
  for (const CampoPendencia &c : kCampos)
    t += QString::fromLatin1(c.nome) + QLatin1Char('=') + QString::number(p.*(c.campo)) +
         QLatin1Char('\n');
  t += kChave + QLatin1Char('=') + p.Chave + QLatin1Char('\n');
  QStringList lancamentos;
  for (const int l : p.Lancamentos)
    lancamentos << QString::number(l);
  t += kLancamentos + QLatin1Char('=') + lancamentos.join(QLatin1Char(',')) + QLatin1Char('\n');
  return t.toUtf8();
}

// A missing field arrives as an empty string, which toInt refuses, so absent, non-numeric and
// negative values all fail here; 0 passes.
bool inteiro(const QString &valor, int &destino) {
  bool ok = false;
  destino = valor.toInt(&ok);
  return ok && destino >= 0;
}

std::optional<PendenciaNFe> ler(const QString &arquivo, const QString &chave) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    return std::nullopt;
  QHash<QString, QString> valores;
  for (const QString &linha : QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'))) {
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    // Skips lines with no name before the first "=", among them the empty piece after the final
    // newline. A repeated name keeps its last value.
    if (igual > 0)
      valores.insert(linha.left(igual), linha.mid(igual + 1));
  }
  PendenciaNFe p;
  for (const CampoPendencia &c : kCampos)
    if (!inteiro(valores.value(QString::fromLatin1(c.nome)), p.*(c.campo)))
      return std::nullopt;
  p.Chave = valores.value(kChave);
  // The key inside must match the one in the file name, so a renamed or copied record is refused.
  if (p.Chave != chave)
    return std::nullopt;
  // An empty list is accepted, but one bad number rejects the whole record: "12,x" gives nothing,
  // not just 12.
  for (const QString &l : valores.value(kLancamentos).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    int lancamento = 0;
    if (!inteiro(l, lancamento))
      return std::nullopt;
    p.Lancamentos << lancamento;
  }
  return p;
}

void gravar(const QString &arquivo, const QByteArray &bytes) {
  if (!platform::writeFileAtomically(arquivo, bytes))
    throw base::Exception(QStringLiteral("Não foi possível gravar o arquivo: ") + arquivo);
}

} // namespace

void gravarPendencia(const PendenciaNFe &pendencia, const QString &xmlAssinado) {
  if (!chaveValida(pendencia.Chave))
    throw base::Exception(QStringLiteral("Chave de acesso inválida: ") + pendencia.Chave);
  if (!QDir().mkpath(pasta()))
    throw base::Exception(QStringLiteral("Não foi possível criar a pasta: ") + pasta());
  // XML first: once the record exists, its XML has already been written. If this write throws, no
  // record is written.
  gravar(caminho(pendencia.Chave, kSufixoXml), xmlAssinado.toUtf8());
  gravar(caminho(pendencia.Chave, kSufixoRegistro), texto(pendencia));
}

std::vector<PendenciaNFe> lerPendencias() {
  std::vector<PendenciaNFe> pendencias;
  const QStringList arquivos =
      QDir(pasta()).entryList({QStringLiteral("*") + kSufixoRegistro}, QDir::Files, QDir::Name);
  for (const QString &nome : arquivos) {
    const QString chave = nome.left(nome.size() - kSufixoRegistro.size());
    if (!chaveValida(chave))
      continue;
    if (auto p = ler(caminho(chave, kSufixoRegistro), chave))
      pendencias.push_back(*p);
  }
  return pendencias;
}

QString xmlPendente(const QString &chave) {
  if (!chaveValida(chave))
    return QString();
  QFile f(caminho(chave, kSufixoXml));
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(f.readAll());
}

void removerPendencia(const QString &chave) {
  if (!chaveValida(chave))
    return;
  // Record first, the reverse of writing, so that a stop between the two lines does not leave a
  // listed record without its XML.
  QFile::remove(caminho(chave, kSufixoRegistro));
  QFile::remove(caminho(chave, kSufixoXml));
}

} // namespace tarvio::nfe
