#include "boleto/engine/RegistrosRemessa.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"

#include <gtest/gtest.h>

using tarvio::boleto::RegistrosRemessa;

namespace {

// The bytes the general conversions give for a whole file of these records: accents removed
// (or not) over the whole text, then the Latin-1 code page.
QByteArray bytesGerais(const QStringList &registros, RegistrosRemessa::Acentos acentos) {
  const QString texto = registros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return tarvio::base::toLatin1(
      acentos == RegistrosRemessa::Acentos::Remover ? tarvio::base::removeAccents(texto) : texto);
}

} // namespace

// Record by record through a table, the file must hold the bytes of the general conversions for
// every Latin-1 character, as written and upper-cased ("ÿ" and "µ" upper-case beyond Latin-1),
// and for a character beyond Latin-1 that a literal may carry.
TEST(RegistrosRemessa, GivesTheBytesOfTheGeneralConversionsForEveryCharacter) {
  QString latin1;
  for (int c = 0; c < 256; ++c)
    latin1 += QChar(char16_t(c));
  const QStringList registros = {latin1, tarvio::boleto::upperSameLength(latin1),
                                 QStringLiteral("R$ 5 \u20AC Ŀ \U0001F600 fim")};
  for (const auto acentos :
       {RegistrosRemessa::Acentos::Remover, RegistrosRemessa::Acentos::Manter}) {
    RegistrosRemessa remessa(acentos);
    for (const QString &r : registros)
      remessa.append(r);
    EXPECT_EQ(remessa.size(), registros.size());
    EXPECT_EQ(remessa.bytes(), bytesGerais(registros, acentos));
  }
}

TEST(RegistrosRemessa, EveryEntryEndsInCrLfAndCountsOnce) {
  RegistrosRemessa remessa(RegistrosRemessa::Acentos::Remover);
  remessa.append(QStringLiteral("0CONCEIÇÃO"));
  // Several records already joined count as the one entry the layouts appended.
  remessa.append(QStringLiteral("3A\r\n3B"));
  EXPECT_EQ(remessa.size(), 2);
  EXPECT_EQ(remessa.bytes(), QByteArray("0CONCEICAO\r\n3A\r\n3B\r\n"));
}
