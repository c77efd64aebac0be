/*
 * Prepares texts for XML content: FiltrarTexto narrows the characters, escapes the markup signs,
 * collapses spaces, unifies line breaks and trims, as Opcoes asks. A quick test first lets through
 * the values that none of these steps would change.
 */
#include "nfe_engine/Gerador.h"

#include "base/TextConversion.h"

#include <utility>

namespace tarvio::nfe_engine {

namespace {

// Accented letters of Windows-1252 (codes 192-255) and their plain replacements.
constexpr char kSemAcento[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
// 64 letters and the closing zero: each code from 192 to 255 has its entry, so b - 192 stays
// inside the table.
static_assert(sizeof(kSemAcento) == 64 + 1);

QString retirarAcentos(const QByteArray &bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    char r = b >= 192 ? kSemAcento[b - 192] : static_cast<char>(b);
    const auto u = static_cast<unsigned char>(r);
    // What is still outside printable ASCII becomes a space, tabs included; codes 8, 10 and 13 are
    // kept.
    if ((u < 32 || u > 126) && u != 8 && u != 10 && u != 13)
      r = ' ';
    out += QLatin1Char(r);
  }
  return out;
}

// Printable ASCII with nothing to escape, collapse, break or trim passes the filter unchanged;
// most values (codes, numbers, dates) are like that.
bool jaFiltrado(const QString &texto, bool retirarEspacos) {
  if (texto.isEmpty() || texto.front() == QLatin1Char(' ') || texto.back() == QLatin1Char(' '))
    return texto.isEmpty();
  char16_t anterior = 0;
  for (const QChar ch : texto) {
    const char16_t c = ch.unicode();
    if (c < 32 || c > 126 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' ||
        (retirarEspacos && c == ' ' && anterior == ' '))
      return false;
    anterior = c;
  }
  return true;
}

} // namespace

// "&" must go first, or the "&lt;" made from "<" would become "&amp;lt;". For the same reason a
// text must be escaped only once.
QString TGerador::EscaparTexto(QString texto) {
  texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  texto.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  texto.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  texto.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  texto.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
  return texto;
}

QString TGerador::FiltrarTexto(const QString &texto) const {
  if (jaFiltrado(texto, Opcoes.RetirarEspacos))
    return texto;
  const QByteArray bytes = base::toWindows1252(texto);
  QString t = Opcoes.RetirarAcentos ? retirarAcentos(bytes) : base::fromWindows1252(bytes);
  t = EscaparTexto(std::move(t));
  // Comes after retirarAcentos, whose spaces can form new pairs. One pass halves a run, so four
  // spaces need two passes.
  if (Opcoes.RetirarEspacos)
    while (t.contains(QStringLiteral("  ")))
      t.replace(QStringLiteral("  "), QStringLiteral(" "));
  if (!t.trimmed().isEmpty()) {
    // The pair is replaced before the lone "\r", so that it counts as one break and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (Opcoes.QuebraLinha != QLatin1String("\n"))
      t.replace(QLatin1Char('\n'), Opcoes.QuebraLinha);
  }
  return t.trimmed();
}

} // namespace tarvio::nfe_engine
