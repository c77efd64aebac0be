/*
 * Pins the text helpers on tables of input and expected output, with most cases at the edges:
 * missing fields, lone line breaks, halves in rounding, markers out of order. Unusable input
 * mostly gives empty text or a fallback value; only the rounding raises, and it then leaves its
 * destination alone. The rounding tests set the Brazilian number format first, because their
 * decimal commas are read and written by it.
 */
#include "common/TextRoutines.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"

#include <gtest/gtest.h>

namespace tarvio::comum {
namespace {

struct CampoCase {
  // Counts from 1; 0 and a number past the last field both give empty text.
  int n;
  const char16_t *separador;
  const char16_t *texto;
  const char16_t *esperado;
};

// An empty field and a missing one look the same to the caller. CR-LF is one break only in that
// order: "a\n\rb" has two breaks, so its second field is empty and "b" is the third.
TEST(ExtrairCampo, ReadsFieldsByPosition) {
  const CampoCase cases[] = {
      // The separator matches without regard to case.
      {1, u";A", u"D:\\Dados;a", u"D:\\Dados"},
      {2, u";A", u"D:\\Dados;a", u""},
      {2, u"<Sep>", u"a<SEP>b<sep>c", u"b"},
      // Consecutive separators give an empty field; a closing one adds no field.
      {3, u"|", u"x||z", u"z"},
      {2, u"|", u"x||z", u""},
      {3, u"|", u"x|y|z|", u"z"},
      {4, u"|", u"x|y|z|", u""},
      {1, u"|", u"", u""},
      {0, u"|", u"x|y", u""},
      // Line breaks inside a value end a field: CR-LF once, a lone CR or LF once each.
      {2, u"|", u"a\r\nb|c", u"b"},
      {3, u"|", u"a\r\nb|c", u"c"},
      {2, u"|", u"a\rb", u"b"},
      {2, u"|", u"a\n\rb", u""},
      {3, u"|", u"a\n\rb", u"b"},
      {3, u"|", u"a\n\nb", u"b"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExtrairCampo(c.n, QString::fromUtf16(c.separador), QString::fromUtf16(c.texto)),
              QString::fromUtf16(c.esperado))
        << c.n << " of " << QString::fromUtf16(c.texto).toStdString();
}

// Only the listed marks go; accents and signs such as # and ! stay. A line break is removed only
// as a CR-LF pair, so a lone CR or LF survives.
TEST(LimparTexto, RemovesPunctuationSpacesAndCrLfPairs) {
  const std::pair<const char16_t *, const char16_t *> cases[] = {
      {u"01.234-567", u"01234567"},
      {u"Rua A, 10", u"RuaA10"},
      {u",;^~\u00B4`_\\.-/: ", u""},
      {u"a\r\nb", u"ab"},
      {u"a\r \nb", u"ab"}, // the space goes first, which leaves a
                           // pair
      {u"a\rb", u"a\rb"},
      {u"a\nb", u"a\nb"},
      {u"Ação#1!(x)", u"Ação#1!(x)"},
  };
  for (const auto &[texto, esperado] : cases)
    EXPECT_EQ(LimparTexto(QString::fromUtf16(texto)), QString::fromUtf16(esperado));
}

// Rounds to two decimals on the decimal value of the text. As a binary double 2.675 lies just
// below the half and would round to 2,67, but 2,68 is required, and likewise 1,01 for 1,005.
// Trailing zeros are dropped, and a negative value that rounds to zero loses its sign.
TEST(ArredondarValor, RoundsHalvesAwayFromZeroAndWritesShortestText) {
  base::FormatSettings::applyBrazilian();
  const std::pair<const char *, const char *> cases[] = {
      {"12,50", "12,5"},    {"2,345", "2,35"}, {"-2,345", "-2,35"}, {"2,675", "2,68"},
      {"1,005", "1,01"},    {"10", "10"},      {"0,004", "0"},      {"-0,004", "0"},
      {"1234,999", "1235"}, {"0,125", "0,13"},
  };
  for (const auto &[origem, esperado] : cases) {
    // Not a number, which shows that the destination's earlier text is overwritten without being
    // read.
    QString destino = QStringLiteral("anterior");
    ArredondarValor(QString::fromLatin1(origem), destino);
    EXPECT_EQ(destino, QString::fromLatin1(esperado)) << origem;
  }
}

TEST(ArredondarValor, EmptySourceKeepsDestinationAndTextFails) {
  base::FormatSettings::applyBrazilian();
  QString destino = QStringLiteral("7,1");
  ArredondarValor(QString(), destino);
  EXPECT_EQ(destino, QStringLiteral("7,1"));
  EXPECT_THROW(ArredondarValor(QStringLiteral("abc"), destino), base::Exception);
  // In this format the point is not the decimal separator, so the text is refused and not taken as
  // 12,5 or 1250.
  EXPECT_THROW(ArredondarValor(QStringLiteral("12.50"), destino), base::Exception);
  EXPECT_EQ(destino, QStringLiteral("7,1"));
}

TEST(SomenteNumeros, KeepsDigitsInOrder) {
  EXPECT_EQ(SomenteNumeros(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
  EXPECT_EQ(SomenteNumeros(QStringLiteral("(11) 9 8765-4321x")), QStringLiteral("11987654321"));
  EXPECT_EQ(SomenteNumeros(QStringLiteral("abc")), QString());
}

// The size is a minimum, so longer text comes back whole. The text need not be a number: "7A" is
// padded like any other, and empty text becomes all zeros.
TEST(CompletarZeros, PadsOnTheLeftAndNeverShortens) {
  const std::tuple<const char *, int, const char *> cases[] = {
      {"42", 6, "000042"}, {"1234567", 6, "1234567"}, {"123456", 6, "123456"},
      {"", 3, "000"},      {"42", 0, "42"},           {"7A", 4, "007A"},
  };
  for (const auto &[texto, tamanho, esperado] : cases)
    EXPECT_EQ(CompletarZeros(QString::fromLatin1(texto), tamanho), QString::fromLatin1(esperado));
}

// Both markers are located by their first occurrence in the whole text, so an end marker before
// the start gives empty text even if another follows. In "[ab]" the start marker ends at index 2
// but the end marker begins at 1, which leaves nothing between them. An empty result therefore
// does not tell empty content from a missing marker.
TEST(TextoEntre, TakesTheTextBetweenTheFirstMarkers) {
  const std::tuple<const char *, const char *, const char *, const char *> cases[] = {
      {"<a>x</a>", "<a>", "</a>", "x"},
      {"<a>x", "<a>", "</a>", ""},
      {"x</a>", "<a>", "</a>", ""},
      {"</a>x<a>", "<a>", "</a>", ""},
      {"</a><a>x</a>", "<a>", "</a>", ""}, // the first end marker is the one that counts
      {"<a>1</a><a>2</a>", "<a>", "</a>", "1"},
      {"<a></a>", "<a>", "</a>", ""},
      {"[ab]", "[a", "ab]", ""}, // the end marker starts inside the start marker
      {"<a>x</a>", "", "</a>", ""},
  };
  for (const auto &[texto, inicio, fim, esperado] : cases)
    EXPECT_EQ(TextoEntre(QString::fromLatin1(texto), QString::fromLatin1(inicio),
                         QString::fromLatin1(fim)),
              QString::fromLatin1(esperado))
        << texto;
}

// The second argument is what comes back when the first character is not 0 to 9. Spaces and signs
// are not skipped, and digits of other scripts, which Unicode also classes as decimal digits, do
// not count.
TEST(FirstDigit, ReadsOnlyALeadingDecimalDigit) {
  const std::pair<const char16_t *, int> cases[] = {
      {u"5 - TLSv1_2", 5}, {u"0", 0},   {u"9x", 9}, {u"", -1},       {u" 5", -1},
      {u"-1", -1},         {u"+1", -1}, {u"A", -1}, {u"\u0665", -1}, // Arabic-Indic five
  };
  for (const auto &[texto, esperado] : cases)
    EXPECT_EQ(firstDigit(QString::fromUtf16(texto), -1), esperado)
        << QString::fromUtf16(texto).toStdString();
}

} // namespace
} // namespace tarvio::comum
