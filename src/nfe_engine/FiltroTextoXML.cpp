#include "nfe_engine/Gerador.h"

#include <array>

namespace tarvio::nfe_engine {

namespace {

constexpr char kSubstituto = '?';

// Windows-1252 bytes 0x80-0x9F; 0 marks the five undefined ones, which map to themselves.
constexpr std::array<char16_t, 32> kCp1252Alto{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character; kSubstituto when the code page has none.
unsigned char paraCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kCp1252Alto.size(); ++i) {
    const char16_t alvo = kCp1252Alto[i] == 0 ? static_cast<char16_t>(0x80 + i) : kCp1252Alto[i];
    if (c == alvo)
      return static_cast<unsigned char>(0x80 + i);
  }
  return kSubstituto;
}

char16_t deCp1252(unsigned char b) {
  if (b < 0x80 || b >= 0xA0 || kCp1252Alto[b - 0x80] == 0)
    return b;
  return kCp1252Alto[b - 0x80];
}

// Accented letters of Windows-1252 (codes 192-255) and their plain replacements.
constexpr char kSemAcento[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
static_assert(sizeof(kSemAcento) == 64 + 1);

// Text as Windows-1252 bytes; a surrogate pair is one character the code page lacks.
QByteArray codificarCp1252(const QString &texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
      ++i;
    bytes += static_cast<char>(c.isSurrogate() ? kSubstituto : paraCp1252(c.unicode()));
  }
  return bytes;
}

QString retirarAcentos(const QByteArray &bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    char r = b >= 192 ? kSemAcento[b - 192] : static_cast<char>(b);
    const auto u = static_cast<unsigned char>(r);
    if ((u < 32 || u > 126) && u != 8 && u != 10 && u != 13)
      r = ' ';
    out += QLatin1Char(r);
  }
  return out;
}

QString decodificarCp1252(const QByteArray &bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes)
    out += QChar(deCp1252(static_cast<unsigned char>(ch)));
  return out;
}

void escapar(QString &texto) {
  texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  texto.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  texto.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  texto.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  texto.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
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

QString TGerador::FiltrarTexto(const QString &texto) const {
  if (jaFiltrado(texto, Opcoes.RetirarEspacos))
    return texto;
  const QByteArray bytes = codificarCp1252(texto);
  QString t = Opcoes.RetirarAcentos ? retirarAcentos(bytes) : decodificarCp1252(bytes);
  escapar(t);
  if (Opcoes.RetirarEspacos)
    while (t.contains(QStringLiteral("  ")))
      t.replace(QStringLiteral("  "), QStringLiteral(" "));
  if (!t.trimmed().isEmpty()) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (Opcoes.QuebraLinha != QLatin1String("\n"))
      t.replace(QLatin1Char('\n'), Opcoes.QuebraLinha);
  }
  return t.trimmed();
}

} // namespace tarvio::nfe_engine
