/*
 * Feeds UTF-16 samples to paraWinAnsi and compares the exact bytes, with the sample text printed
 * on a mismatch.
 */
#include "platform/pdf/TextoWinAnsi.h"

#include <QString>
#include <gtest/gtest.h>

using tarvio::platform::pdf::paraWinAnsi;

// Expected bytes from the code page 1252 table as Microsoft publishes it.
TEST(TextoWinAnsi, PortugueseLettersPunctuationAndWhatTheCodePageLacks) {
  struct Case {
    const char16_t *texto;
    QByteArray bytes;
  } cases[] = {
      {u"Conceição ÁÉÍÓÚÂÊÔÃÕÇ àü", QByteArray("Concei\xE7\xE3o \xC1\xC9\xCD\xD3\xDA\xC2\xCA\xD4"
                                               "\xC3\xD5\xC7 \xE0\xFC")},
      {u"€ ‚ƒ„…†‡ˆ‰Š‹ŒŽ ‘’“”•–—˜™š›œžŸ",
       QByteArray("\x80 \x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E "
                  "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")},
      {u"Jose\u0301 c\u0327", QByteArray("Jos\xE9 \xE7")}, // combining accents composed
      {u"a\tb\rc\nd", QByteArray("a b c\nd")},
      {u"日本 \u0001\u0081 ±", QByteArray("?? ?? \xB1")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(paraWinAnsi(QString::fromUtf16(c.texto)), c.bytes)
        << QString::fromUtf16(c.texto).toStdString();
}
