#include "platform/pdf/CaixaTexto.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tarvio::platform::pdf;

namespace {

// Every byte half the font size wide: at size 10 a letter takes 5 units.
Larguras meiaLargura() {
  Larguras l;
  l.fill(500);
  return l;
}

QStringList linhas(const char *texto, double largura, Linhas modo, int maxLinhas = 10) {
  const QByteArray bytes(texto);
  QStringList resultado;
  for (const QByteArrayView v : linhasDaCaixa(bytes, meiaLargura(), 10, largura, modo, maxLinhas))
    resultado << QString::fromLatin1(v);
  return resultado;
}

} // namespace

TEST(CaixaTexto, WrapsAtSpacesBreaksLongWordsAndKeepsParagraphs) {
  struct Case {
    const char *texto;
    double largura;
    int maxLinhas;
    QStringList esperado;
  } cases[] = {
      {"aaa bbb ccc", 40, 10, {"aaa bbb", "ccc"}},   // 8 letters fit
      {"aaa bbbb ccc", 40, 10, {"aaa bbbb", "ccc"}}, // a space right after a full line
      {"aaaaaaaaaaaa", 20, 10, {"aaaa", "aaaa", "aaaa"}},
      {"aa   bb", 15, 10, {"aa", "bb"}}, // blanks at the wrap dropped
      {"um\n\ndois", 100, 10, {"um", "", "dois"}},
      {"aaa bbb ccc ddd", 20, 2, {"aaa", "bbb"}}, // the box holds two lines
      {"sem limite\ndois", 0, 10, {"sem limite", "dois"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(linhas(c.texto, c.largura, Linhas::Varias, c.maxLinhas), c.esperado) << c.texto;
}

TEST(CaixaTexto, OneLineIsLeftWholeForThePageToClip) {
  EXPECT_EQ(linhas("aaa bbb ccc", 10, Linhas::Uma), QStringList{"aaa bbb ccc"});
  EXPECT_DOUBLE_EQ(larguraTexto("abcd", meiaLargura(), 10), 20);
  EXPECT_TRUE(linhasDaCaixa("x", meiaLargura(), 10, 10, Linhas::Varias, 0).empty());
}
