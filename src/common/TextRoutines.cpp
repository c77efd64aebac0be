/*
 * Small text helpers for reading positional records and tidying values. Reading a field turns each
 * separator into a line break and then splits the text into lines, which is why breaks inside a
 * value also end a field. The functions keep no state, and ExtrairCampo splits the whole record on
 * each call, so a reader of many fields does better with one DividirCampos.
 */
#include "common/TextRoutines.h"

#include "base/FormatSettings.h"
#include "base/Rounding.h"
#include "base/TextConversion.h"

#include <QStringList>
#include <string_view>

namespace tarvio::comum {

namespace {

// Lines as a string list reads them: CR, LF or CR-LF end a line, and a break at the very end
// does not start another, empty line.
QStringList splitLines(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  while (start < size) {
    qsizetype end = start;
    while (end < size && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
      ++end;
    lines.append(text.mid(start, end - start));
    // CR-LF is stepped over as one break; otherwise "a\r\nb" would give an empty line between a
    // and b.
    if (end < size && text[end] == QLatin1Char('\r') && end + 1 < size &&
        text[end + 1] == QLatin1Char('\n'))
      ++end;
    start = end + 1;
  }
  return lines;
}

// Removed by LimparTexto, in this order.
constexpr char16_t kPontuacao[] = u",;^~\u00B4`_\\.-/: ";

} // namespace

QStringList DividirCampos(const QString &separador, const QString &texto) {
  QString linhas = texto;
  // An empty separator splits nothing (a replace would put a break between every character).
  if (!separador.isEmpty())
    linhas.replace(separador, QStringLiteral("\n"), Qt::CaseInsensitive);
  return splitLines(linhas);
}

QString ExtrairCampo(int n, const QString &separador, const QString &texto) {
  const QStringList campos = DividirCampos(separador, texto);
  if (n < 1 || n > campos.size())
    return QString();
  return campos[n - 1];
}

QString LimparTexto(const QString &texto) {
  QString limpo = texto;
  // The view built from the pointer stops before the terminating null, which a loop over the array
  // itself would include.
  for (const char16_t c : std::u16string_view(kPontuacao))
    limpo.remove(QChar(c));
  // Runs after the spaces are gone, so a CR and LF that had only a space between them now form a
  // pair and are removed too.
  limpo.remove(QStringLiteral("\r\n"));
  return limpo;
}

void ArredondarValor(const QString &origem, QString &destino) {
  if (origem.isEmpty())
    return;
  destino = base::FloatToStr(base::roundHalfAwayFromZero(base::StrToFloat(origem), 2));
}

QString SomenteNumeros(const QString &texto) { return base::digitsOnly(texto); }

QString CompletarZeros(const QString &texto, int tamanho) {
  if (texto.size() >= tamanho)
    return texto;
  return QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

QString TextoEntre(const QString &texto, const QString &inicio, const QString &fim) {
  if (inicio.isEmpty() || fim.isEmpty())
    return QString();
  const qsizetype posInicio = texto.indexOf(inicio);
  // `fim` is searched from the start of the text, not from after `inicio`: "a]b[c]" with "[" and
  // "]" finds positions 3 and 1 and gives an empty text.
  const qsizetype posFim = texto.indexOf(fim);
  if (posInicio < 0 || posFim < 0)
    return QString();
  const qsizetype depoisInicio = posInicio + inicio.size();
  if (posFim < depoisInicio)
    return QString();
  return texto.mid(depoisInicio, posFim - depoisInicio);
}

int firstDigit(const QString &texto, int padrao) {
  if (texto.isEmpty() || texto[0] < QLatin1Char('0') || texto[0] > QLatin1Char('9'))
    return padrao;
  return texto[0].unicode() - u'0';
}

} // namespace tarvio::comum
