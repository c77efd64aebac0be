#include "boleto/engine/RegistrosRemessa.h"

#include "base/TextConversion.h"

namespace tarvio::boleto {

namespace {

// The Latin-1 byte of each Latin-1 character, kept as it is or with its accent removed by the
// same accent removal that serves any other text (computed once). Accent removal and the code
// page both work one character at a time, so a table per character gives the bytes of the whole.
const std::array<char, 256> &tabelaLatin1(RegistrosRemessa::Acentos acentos) {
  static const std::array<char, 256> mantidos = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[c] = static_cast<char>(c);
    return t;
  }();
  static const std::array<char, 256> removidos = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[c] = base::toLatin1(base::removeAccents(QString(QChar(char16_t(c))))).at(0);
    return t;
  }();
  return acentos == RegistrosRemessa::Acentos::Remover ? removidos : mantidos;
}

} // namespace

RegistrosRemessa::RegistrosRemessa(Acentos acentos)
    : acentos_(acentos), tabela_(tabelaLatin1(acentos)) {}

void RegistrosRemessa::append(const QString &entrada) {
  const qsizetype inicio = bytes_.size();
  bytes_.resize(inicio + entrada.size() + 2);
  // Local pointers: a write through `char *` could alias anything the loop would reread.
  char *out = bytes_.data() + inicio;
  const char *tabela = tabela_.data();
  for (const char16_t *c = reinterpret_cast<const char16_t *>(entrada.constData()),
                      *fim = c + entrada.size();
       c != fim; ++c) {
    if (*c > 0xFF) {
      // A character beyond Latin-1 (a literal, or the upper case of "ÿ") may remove to more than
      // one character or to none: the general conversions decide for the whole entry.
      bytes_.truncate(inicio);
      bytes_ +=
          base::toLatin1(acentos_ == Acentos::Remover ? base::removeAccents(entrada) : entrada);
      bytes_ += "\r\n";
      ++entradas_;
      return;
    }
    *out++ = tabela[*c];
  }
  *out++ = '\r';
  *out = '\n';
  ++entradas_;
}

} // namespace tarvio::boleto
