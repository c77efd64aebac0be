/*
 * Holds independent yes-or-no checks on codes, registrations and keys, using fixed tables and
 * check-digit sums. Length and digit tests come first because the arithmetic after them indexes
 * characters and assumes ASCII digits. The access key check builds on the state and year-month
 * checks, and the municipality check reuses the state codes.
 */
#include "nfe_engine/Validacoes.h"

#include "base/TaxpayerNumber.h"
#include "nfe_engine/ChaveAcesso.h"

#include <algorithm>
#include <array>

namespace tarvio::nfe_engine {

namespace {

// Gives a meaningful number only for '0' to '9', and the index must be inside the text, so callers
// check both beforehand.
int digito(const QString &texto, qsizetype i) { return texto[i].unicode() - '0'; }

constexpr std::array<int, 29> kCodigosUF{11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28,
                                         29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53, 90, 91};

constexpr std::array<const char *, 28> kSiglasUF{
    "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
    "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

// Municipalities created after the check-digit rule, valid as they are.
constexpr std::array<int, 9> kMunicipiosExcecao{2201919, 2202251, 2201988, 2611533, 3117836,
                                                3152131, 4305871, 5203939, 5203962};

// Banco Central country codes; the last digit of each is its modulo-11 check digit.
constexpr std::array<int, 199> kPaises{
    132,  175,  230,  310,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,
    736,  779,  809,  817,  833,  850,  876,  884,  906,  930,  973,  981,  1015, 1058, 1082, 1112,
    1155, 1198, 1279, 1376, 1414, 1457, 1490, 1511, 1546, 1589, 1600, 1635, 1694, 1732, 1775, 1830,
    1872, 1902, 1937, 1953, 1961, 1988, 1996, 2291, 2321, 2356, 2399, 2402, 2437, 2445, 2453, 2461,
    2470, 2496, 2518, 2534, 2550, 2593, 2674, 2712, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
    3050, 3093, 3131, 3174, 3255, 3298, 3310, 3344, 3379, 3417, 3450, 3514, 3557, 3573, 3611, 3654,
    3697, 3727, 3751, 3794, 3832, 3867, 3913, 3999, 4030, 4111, 4200, 4260, 4278, 4316, 4340, 4383,
    4405, 4421, 4456, 4472, 4499, 4502, 4553, 4588, 4618, 4642, 4677, 4740, 4766, 4774, 4880, 4936,
    4944, 4952, 4979, 5053, 5070, 5118, 5177, 5215, 5258, 5282, 5380, 5428, 5452, 5487, 5568, 5738,
    5754, 5762, 5800, 5860, 5894, 6033, 6076, 6114, 6238, 6254, 6289, 6408, 6475, 6602, 6653, 6700,
    6750, 7200, 7285, 7315, 7358, 7412, 7447, 7480, 7501, 7544, 7560, 7595, 7641, 7676, 7706, 7722,
    7765, 7803, 7820, 7838, 7951, 8001, 8109, 8150, 8206, 8230, 8273, 8281, 8311, 8338, 8451, 8478,
    8508, 8583, 8630, 8664, 8702, 8885, 8907};

} // namespace

// An empty text answers true, which is why the callers here also test the length. Digits of other
// scripts are refused, unlike with QChar::isDigit.
bool somenteDigitos(const QString &texto) {
  return std::all_of(texto.begin(), texto.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool ValidarCodigoUF(int codigo) {
  return std::find(kCodigosUF.begin(), kCodigosUF.end(), codigo) != kCodigosUF.end();
}

// The comparison is case-sensitive, so "SP" passes and "sp" fails.
bool ValidarUF(const QString &uf) {
  return std::any_of(kSiglasUF.begin(), kSiglasUF.end(),
                     [&](const char *sigla) { return uf == QLatin1String(sigla); });
}

bool ValidarMunicipio(int codigo) {
  // This code must be accepted up front, since its prefix 99 is not in the state table.
  if (codigo == 9999999)
    return true;
  if (std::find(kMunicipiosExcecao.begin(), kMunicipiosExcecao.end(), codigo) !=
      kMunicipiosExcecao.end())
    return true;
  const QString texto = QString::number(codigo);
  // A negative number can also give seven characters, but its first two then read as a negative
  // state code and fail.
  if (texto.size() != 7 || !ValidarCodigoUF(texto.left(2).toInt()) ||
      texto.mid(2, 4) == QLatin1String("0000"))
    return false;
  int soma = 0;
  for (int i = 0; i < 6; ++i) {
    const int produto = digito(texto, i) * (i % 2 == 0 ? 1 : 2);
    // Weights run 1, 2, 1, 2 and a two-digit product adds its digits. For 3550308 the terms 3, 1,
    // 5, 0, 3, 0 sum to 12, the remainder is 2 and the check digit is 10 - 2 = 8.
    soma += produto / 10 + produto % 10;
  }
  const int resto = soma % 10;
  return digito(texto, 6) == (resto == 0 ? 0 : 10 - resto);
}

// The number is only looked up, not recalculated, so a code with a correct check digit still fails
// when it is not in the table.
bool ValidarCodigoPais(int codigo) {
  return std::find(kPaises.begin(), kPaises.end(), codigo) != kPaises.end();
}

bool ValidarAAMM(const QString &aamm) {
  if (aamm.size() != 4 || !somenteDigitos(aamm))
    return false;
  // The last two digits are the month: "2412" passes and "2413" fails. Any year is accepted.
  const int mes = aamm.mid(2, 2).toInt();
  return mes >= 1 && mes <= 12;
}

// By position, the key has the state in digits 0-1, year and month in 2-5, the issuer's document
// in 6-19 and the check digit in 43, computed over the 43 digits before it.
bool ValidarChave(const QString &chave) {
  if (chave.size() != 44 || !somenteDigitos(chave))
    return false;
  if (DigitoModulo11(chave.left(43)) != digito(chave, 43))
    return false;
  if (!ValidarCodigoUF(chave.left(2).toInt()) || !ValidarAAMM(chave.mid(2, 4)))
    return false;
  const QString documento = chave.mid(6, 14);
  // A CPF has 11 digits, so it fills the 14-digit field behind three zeros, which are cut before
  // it is checked.
  return base::isValidCnpj(documento) ||
         (documento.startsWith(QLatin1String("000")) && base::isValidCpf(documento.mid(3)));
}

bool ValidarSuframa(const QString &inscricao) {
  if (inscricao.size() < 9 || !somenteDigitos(inscricao))
    return false;
  int soma = 0;
  for (int i = 0; i < 8; ++i)
    soma += digito(inscricao, i) * (9 - i);
  const int resto = soma % 11;
  // Weights fall from 9 to 2 over the first eight digits. Remainders 0 and 1 map to 0 because 11
  // minus them would not fit one digit; "10000000" sums to 9 and gives 2.
  return digito(inscricao, 8) == (resto < 2 ? 0 : 11 - resto);
}

bool ValidarGTIN(const QString &gtin) {
  const qsizetype n = gtin.size();
  if ((n != 8 && n != 12 && n != 13 && n != 14) || !somenteDigitos(gtin))
    return false;
  int soma = 0;
  // Weights are counted from the right, with 3 next to the check digit, so one formula serves all
  // four lengths. "1234567" sums to 60, and the outer remainder turns 10 into check digit 0.
  for (qsizetype i = 0; i < n - 1; ++i)
    soma += digito(gtin, i) * ((n - 1 - i) % 2 == 1 ? 3 : 1);
  return digito(gtin, n - 1) == (10 - soma % 10) % 10;
}

bool ValidarIE(const QString &ie) {
  // Only this exact upper-case word is accepted; an empty text fails the length test below.
  if (ie == QLatin1String("ISENTO"))
    return true;
  return ie.size() >= 2 && ie.size() <= 14 && somenteDigitos(ie);
}

bool ValidarNRECOPI(const QString &numero) { return numero.size() == 20 && somenteDigitos(numero); }

} // namespace tarvio::nfe_engine
