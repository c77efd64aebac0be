#include "nfe_engine/ws/RetornoSoap.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tarvio::nfe_engine {
namespace {

struct Entity {
  const char *escaped;
  const char *plain;
};

// In the authorities' order of replacement.
constexpr Entity entities[] = {
    {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},
    {"&#45;", "-"},    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
    {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
    {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
    {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
    {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
    {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"}, {"&apos;", "'"},
};

// Where the start tag of `name` begins: "<" + name followed by a blank, ">" or "/".
qsizetype startTag(const QString &text, const QString &name, qsizetype from,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  const QString open = QLatin1Char('<') + name;
  for (qsizetype at = text.indexOf(open, from, cs); at >= 0; at = text.indexOf(open, at + 1, cs)) {
    const qsizetype after = at + open.size();
    if (after >= text.size())
      return -1;
    const QChar next = text.at(after);
    if (next == QLatin1Char('>') || next == QLatin1Char('/') || next.isSpace())
      return at;
  }
  return -1;
}

// The content of the element whose start tag begins at `at`; empty for a self-closed one.
QString contentAt(const QString &text, const QString &name, qsizetype at,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  const qsizetype close = text.indexOf(QLatin1Char('>'), at);
  if (close < 0 || text.at(close - 1) == QLatin1Char('/'))
    return QString();
  const qsizetype end = text.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), close, cs);
  if (end < 0)
    return QString();
  return text.mid(close + 1, end - close - 1);
}

QString resultOf(const QString &answer, const QString &name) {
  qsizetype at = startTag(answer, name, 0, Qt::CaseInsensitive);
  QString qualified = name;
  if (at < 0) {
    const qsizetype colon = answer.indexOf(QLatin1Char(':') + name, 0, Qt::CaseInsensitive);
    const qsizetype open = colon < 0 ? -1 : answer.lastIndexOf(QLatin1Char('<'), colon);
    if (open < 0)
      return QString();
    qualified = answer.mid(open + 1, colon - open - 1) + QLatin1Char(':') + name;
    at = startTag(answer, qualified, 0, Qt::CaseInsensitive);
    if (at < 0)
      return QString();
  }
  return contentAt(answer, qualified, at, Qt::CaseInsensitive).trimmed();
}

} // namespace

QString SepararDadosResultado(const QString &resposta, const QStringList &names) {
  for (const QString &name : names) {
    const QString content = resultOf(resposta, name);
    if (!content.isEmpty())
      return content;
  }
  return QString();
}

QString DecodificarEntidades(const QString &texto) {
  QString out = texto;
  for (const Entity &entity : entities)
    out.replace(QString::fromUtf8(entity.escaped), QString::fromUtf8(entity.plain));
  return out;
}

QStringList ElementosTexto(const QString &texto, const QString &tag) {
  QStringList elements;
  const QString end = QStringLiteral("</") + tag + QLatin1Char('>');
  for (qsizetype at = startTag(texto, tag, 0); at >= 0;) {
    const qsizetype close = texto.indexOf(end, at);
    if (close < 0)
      break;
    elements.append(texto.mid(at, close + end.size() - at));
    at = startTag(texto, tag, close + end.size());
  }
  return elements;
}

QString LerCampo(const QString &texto, const QString &tag) {
  const qsizetype at = startTag(texto, tag, 0);
  return at < 0 ? QString() : contentAt(texto, tag, at).trimmed();
}

int LerCampoInteiro(const QString &texto, const QString &tag) {
  return LerCampo(texto, tag).toInt();
}

base::TDateTime LerCampoDataHora(const QString &texto, const QString &tag) {
  const QDateTime moment =
      QDateTime::fromString(LerCampo(texto, tag).left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  return moment.isValid() ? base::fromQDateTime(moment) : 0;
}

QString LerAtributo(const QString &texto, const QString &tag, const QString &attribute) {
  const qsizetype at = startTag(texto, tag, 0);
  if (at < 0)
    return QString();
  const QString start = texto.mid(at, texto.indexOf(QLatin1Char('>'), at) - at);
  const QRegularExpression pattern(QStringLiteral("\\s") + QRegularExpression::escape(attribute) +
                                   QStringLiteral("\\s*=\\s*[\"']([^\"']*)[\"']"));
  const QRegularExpressionMatch match = pattern.match(start);
  return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace tarvio::nfe_engine
