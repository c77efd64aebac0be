/*
 * Translates a code into bar and space widths by weaving each pair of digits together between the
 * start and stop patterns.
 */
#include "boleto/engine/pdf/Interleaved2of5.h"

namespace tarvio::boleto {

namespace {

// Narrow (n) and wide (w) elements of each digit, ISO/IEC 16390.
const char *const kDigitos[10] = {
    "nnwwn", // 0
    "wnnnw", // 1
    "nwnnw", // 2
    "wwnnn", // 3
    "nnwnw", // 4
    "wnwnn", // 5
    "nwwnn", // 6
    "nnnww", // 7
    "wnnwn", // 8
    "nwnwn", // 9
};

// An even count, so the first digit pair begins on a bar.
const int kInicio[] = {1, 1, 1, 1};     // bar, space, bar, space
const int kFim[] = {kI2of5Larga, 1, 1}; // wide bar, space, bar
constexpr int kElementosPorDigito = 5;

int largura(char elemento) { return elemento == 'w' ? kI2of5Larga : 1; }

// Any Unicode decimal digit yields 0 to 9, so the result is a valid index into the table.
int valorDigito(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

} // namespace

std::vector<int> codificarInterleaved2of5(const QString &codigo) {
  const QString pares = codigo.size() % 2 == 0 ? codigo : QLatin1Char('0') + codigo;
  std::vector<int> elementos(std::begin(kInicio), std::end(kInicio));
  // For 44 digits this reserves 4 + 220 + 3 = 227 elements.
  elementos.reserve(elementos.size() + pares.size() * kElementosPorDigito + std::size(kFim));
  for (int i = 0; i < pares.size(); i += 2) {
    const char *barras = kDigitos[valorDigito(pares[i])];
    const char *espacos = kDigitos[valorDigito(pares[i + 1])];
    // The pair "12" weaves "wnnnw" with "nwnnw" and gives 3,1,1,3,1,1,1,1,3,3.
    for (int e = 0; e < kElementosPorDigito; ++e) {
      elementos.push_back(largura(barras[e]));
      elementos.push_back(largura(espacos[e]));
    }
  }
  elementos.insert(elementos.end(), std::begin(kFim), std::end(kFim));
  return elementos;
}

} // namespace tarvio::boleto
