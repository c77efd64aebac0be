/*
 * Checks how 44-digit access keys are built and validated, then how registry numbers, places,
 * periods and country codes are validated. Key tests start from one sample record, change one or
 * two fields and compare the composed key whole or by slices, so they depend on the fixed position
 * of each field. Random codes come from a scripted draw passed in as a parameter, which makes
 * rejected draws repeatable. The validators are tried with accepted values next to near misses,
 * often a single digit apart.
 */
#include "nfe_engine/ChaveAcesso.h"
#include "nfe_engine/Validacoes.h"

#include "base/DateTime.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvio::nfe_engine {
namespace {

// A draw that hands out the given values in order, so the rejections can be seen.
TSorteio sorteioRoteiro(std::vector<int> valores, std::vector<int> *limites = nullptr) {
  // The queue is held by shared pointer so that copies of the returned callable go on from the
  // same place instead of each replaying the script.
  auto fila = std::make_shared<std::vector<int>>(std::move(valores));
  return [fila, limites](int limite) {
    // Recording is optional; the vector behind the pointer must outlive the callable.
    if (limites)
      limites->push_back(limite);
    // The script must hold at least as many values as the code under test draws, because front()
    // on an empty vector is undefined.
    const int v = fila->front();
    fila->erase(fila->begin());
    return v;
  };
}

// Yields 35, 2603, 12345678000195, 55, 001, 000001234, 1 and 12345679 in key order, followed by
// the check digit. Tests that slice keys rely on these widths.
TDadosChave dadosDoExemplo() {
  TDadosChave d;
  d.cUF = 35;
  d.dEmi = base::EncodeDateTime(2026, 3, 15, 10, 0, 0);
  d.documento = QStringLiteral("12.345.678/0001-95");
  d.modelo = 55;
  d.serie = 1;
  d.nNF = 1234;
  d.tpEmis = 1;
  d.cNF = 12345679;
  return d;
}

// The first key is the layout's worked example (sum 667, remainder 7, digit 4); the other two
// give remainders 0 and 1, whose digit is 0.
TEST(ChaveAcesso, KeysWithKnownCheckDigits) {
  struct Caso {
    int cNF;
    const char *chave;
  };
  // Only the last two digits of the code differ, and they weigh 3 and 2. Going from 79 to 05 takes
  // 29 off the sum, 667 to 638 = 58 × 11, remainder 0; going to 00 gives 628, remainder 1.
  const Caso casos[] = {{12345679, "35260312345678000195550010000012341123456794"},
                        {12345605, "35260312345678000195550010000012341123456050"},
                        {12345600, "35260312345678000195550010000012341123456000"}};
  for (const Caso &c : casos) {
    TDadosChave d = dadosDoExemplo();
    d.cNF = c.cNF;
    const QString chave = ComporChaveAcesso(d);
    EXPECT_EQ(chave, QLatin1String(c.chave));
    EXPECT_TRUE(ValidarChave(chave));
  }
  // Takes the 43 digits without the check digit: 11 - 7 = 4.
  EXPECT_EQ(DigitoModulo11(QStringLiteral("3526031234567800019555001000001234112345679")), 4);
}

TEST(ChaveAcesso, FieldsAreFilledAndCutToTheirWidth) {
  TDadosChave d = dadosDoExemplo();
  d.serie = 1000; // cut to its leftmost three digits
  // Eleven digits once the punctuation is gone, so three zeros pad the field to its fourteen
  // places.
  d.documento = QStringLiteral("123.456.789-09");
  const QString chave = ComporChaveAcesso(d);
  EXPECT_EQ(chave.mid(6, 14), "00012345678909");
  EXPECT_EQ(chave.mid(22, 3), "100");
  EXPECT_EQ(chave.size(), 44);
}

TEST(ChaveAcesso, SiteDigitTakesOnePlaceOfTheCode) {
  TDadosChave d = dadosDoExemplo();
  d.digitoSite = 3;
  d.cNF = 1234567;
  // The slice starts at the emission type: 1, then site digit 3, then the code in the seven places
  // left.
  EXPECT_EQ(ComporChaveAcesso(d).mid(34, 9), "131234567");
}

TEST(ChaveAcesso, DrawnCodeAvoidsTheNumberAndTrivialCodes) {
  std::vector<int> limites;
  // The first four draws are refused in turn: one repeated digit, the document number itself, a
  // rising run, and a run that shows only after padding to eight digits.
  const int codigo = SortearCodigoNumerico(
      1234, 8, sorteioRoteiro({11111111, 1234, 12345678, 1234567, 4711}, &limites));
  EXPECT_EQ(codigo, 4711) << "01234567 is trivial, 00004711 is not";
  EXPECT_EQ(limites.front(), 99999999) << "codes from 0 to 99 999 998";
  // With seven digits the same run 1234567 is refused without a leading zero.
  EXPECT_EQ(SortearCodigoNumerico(1, 7, sorteioRoteiro({1234567, 2345678, 42})), 42);
}

TEST(ChaveAcesso, ZeroCodeIsDrawnIntoTheKey) {
  TDadosChave d = dadosDoExemplo();
  d.cNF = 0;
  // The first draw equals the document number 1234 and is refused, so the rule against it also
  // holds when the key composer does the drawing.
  EXPECT_EQ(ComporChaveAcesso(d, sorteioRoteiro({1234, 87654321})).mid(35, 8), "87654321");
  d.cNF = -1;
  EXPECT_EQ(ComporChaveAcesso(d, sorteioRoteiro({555})).mid(35, 8), "00000555");
}

TEST(Validacoes, RegistryNumbers) {
  // The digits before the last, weighted 9 down to 2, add up to 18 + 6 + 5 + 4 = 33, a multiple of
  // 11, so the check digit is 0.
  EXPECT_TRUE(ValidarSuframa(QStringLiteral("200111000")));
  EXPECT_FALSE(ValidarSuframa(QStringLiteral("200111001")));
  // Published GTIN-13, UPC-A and GTIN-8 examples.
  EXPECT_TRUE(ValidarGTIN(QStringLiteral("7891000315507")));
  // The leading zero counts towards the twelve digits, so these codes must stay text.
  EXPECT_TRUE(ValidarGTIN(QStringLiteral("012345678905")));
  EXPECT_TRUE(ValidarGTIN(QStringLiteral("78935761")));
  EXPECT_FALSE(ValidarGTIN(QStringLiteral("7891000315508")));
  EXPECT_FALSE(ValidarGTIN(QStringLiteral("SEM GTIN")));
}

TEST(Validacoes, PlacesAndPeriods) {
  EXPECT_TRUE(ValidarCodigoUF(35));
  EXPECT_TRUE(ValidarCodigoUF(91));
  EXPECT_FALSE(ValidarCodigoUF(34));
  EXPECT_TRUE(ValidarUF(QStringLiteral("EX")));
  EXPECT_FALSE(ValidarUF(QStringLiteral("XX")));
  EXPECT_TRUE(ValidarMunicipio(3550308)) << "São Paulo";
  EXPECT_TRUE(ValidarMunicipio(2927408)) << "Salvador";
  EXPECT_FALSE(ValidarMunicipio(3550307));
  // Accepted although its last digit would fail the check: the first six digits call for 6.
  EXPECT_TRUE(ValidarMunicipio(9999999));
  // The first six digits call for a check digit of 3, so this code passes only by being listed.
  EXPECT_TRUE(ValidarMunicipio(5203962)) << "listed exception";
  EXPECT_FALSE(ValidarMunicipio(3500000));
  EXPECT_FALSE(ValidarMunicipio(355030));
  EXPECT_TRUE(ValidarAAMM(QStringLiteral("2603")));
  EXPECT_FALSE(ValidarAAMM(QStringLiteral("2613")));
  EXPECT_FALSE(ValidarAAMM(QStringLiteral("2600")));
  EXPECT_TRUE(ValidarCodigoPais(1058));
  EXPECT_TRUE(ValidarCodigoPais(2496));
  EXPECT_FALSE(ValidarCodigoPais(19)) << "a sound check digit outside the table";
}

TEST(Validacoes, EveryListedCountryCodeCarriesItsCheckDigit) {
  int encontrados = 0;
  for (int codigo = 1; codigo <= 9999; ++codigo) {
    if (!ValidarCodigoPais(codigo))
      continue;
    ++encontrados;
    const int d1 = codigo / 1000, d2 = codigo / 100 % 10, d3 = codigo / 10 % 10;
    // For 1058: 1 × 4 + 0 × 3 + 5 × 2 = 14, remainder 3, digit 8.
    const int resto = (d1 * 4 + d2 * 3 + d3 * 2) % 11;
    EXPECT_EQ(codigo % 10, resto < 2 ? 0 : 11 - resto) << codigo;
  }
  // Keeps the loop from passing emptily if the validator refused every code.
  EXPECT_GT(encontrados, 150);
}

TEST(Validacoes, AccessKeyChecksEveryPart) {
  const QString boa = QStringLiteral("35260312345678000195550010000012341123456794");
  EXPECT_TRUE(ValidarChave(boa));
  EXPECT_FALSE(ValidarChave(QString(boa).replace(43, 1, QLatin1Char('5')))) << "check digit";
  EXPECT_FALSE(ValidarChave(boa.left(43)));
  // The check digit is recomputed for state 34 (sum 664, remainder 4, digit 7), so only the state
  // can cause the refusal.
  EXPECT_FALSE(ValidarChave(QStringLiteral("34260312345678000195550010000012341123456797")))
      << "state 34";
}

} // namespace
} // namespace tarvio::nfe_engine
