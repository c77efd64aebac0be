/*
 * Measures text by adding up the advances of its bytes, and splits it into lines that fit a box.
 * linhasDaCaixa cuts the text at "\n" and hands each non-empty piece to quebrarParagrafo, which
 * adds to the same result list, so the line limit covers all paragraphs together. The lines are
 * views into the caller's bytes, which must outlive them.
 */
#include "platform/pdf/CaixaTexto.h"

#include <algorithm>
#include <limits>

namespace tarvio::platform::pdf {

namespace {

double milesimos(QByteArrayView texto, const Larguras &larguras) {
  double soma = 0;
  for (const char c : texto)
    soma += larguras[static_cast<unsigned char>(c)];
  return soma;
}

// How many leading bytes fit in the limit (thousandths of the font size).
qsizetype quantosCabem(QByteArrayView texto, const Larguras &larguras, double limite) {
  double soma = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    soma += larguras[static_cast<unsigned char>(texto[i])];
    if (soma > limite)
      return i;
  }
  return texto.size();
}

QByteArrayView semBrancosNoFim(QByteArrayView t) {
  while (!t.isEmpty() && t.back() == ' ')
    t.chop(1);
  return t;
}

QByteArrayView semBrancosNoInicio(QByteArrayView t) {
  while (!t.isEmpty() && t.front() == ' ')
    t = t.sliced(1);
  return t;
}

// Wraps one paragraph, adding its lines until there are maxLinhas.
void quebrarParagrafo(QByteArrayView resto, const Larguras &larguras, double limite,
                      std::size_t maxLinhas, std::vector<QByteArrayView> &linhas) {
  do {
    if (linhas.size() >= maxLinhas)
      return;
    // At least one byte per line, or a box narrower than a letter would fill up with empty lines
    // and never advance.
    const qsizetype cabem = std::max<qsizetype>(1, quantosCabem(resto, larguras, limite));
    if (cabem >= resto.size()) {
      linhas.push_back(resto);
      return;
    }
    // A space right after what fits is a break as good as one inside it.
    const qsizetype espaco = resto.first(cabem + 1).lastIndexOf(' ');
    // With "ab cd" and room for two bytes, the space at index 2 gives "ab" and then "cd"; a space
    // at index 0 is refused because it would give an empty line.
    const qsizetype corte = espaco > 0 ? espaco : cabem;
    linhas.push_back(semBrancosNoFim(resto.first(corte)));
    resto = semBrancosNoInicio(resto.sliced(corte));
  } while (!resto.isEmpty());
}

} // namespace

double larguraTexto(QByteArrayView texto, const Larguras &larguras, double tamanho) {
  return milesimos(texto, larguras) * tamanho / 1000;
}

std::vector<QByteArrayView> linhasDaCaixa(QByteArrayView texto, const Larguras &larguras,
                                          double tamanho, double largura, Linhas linhas,
                                          int maxLinhas) {
  if (maxLinhas <= 0 || tamanho <= 0)
    return {};
  // A width of 50 at size 10 gives 5000 thousandths, the unit the advances are in.
  const double limite =
      largura > 0 ? largura * 1000 / tamanho : std::numeric_limits<double>::infinity();
  if (linhas == Linhas::Uma)
    return {texto};
  std::vector<QByteArrayView> resultado;
  qsizetype inicio = 0;
  // The "<=" lets an empty text, or one that ends in "\n", give a last empty line.
  while (inicio <= texto.size() && resultado.size() < static_cast<std::size_t>(maxLinhas)) {
    qsizetype fim = texto.indexOf('\n', inicio);
    if (fim < 0)
      fim = texto.size();
    const QByteArrayView paragrafo = texto.sliced(inicio, fim - inicio);
    if (paragrafo.isEmpty())
      resultado.push_back(paragrafo);
    else
      quebrarParagrafo(paragrafo, larguras, limite, maxLinhas, resultado);
    inicio = fim + 1;
  }
  return resultado;
}

} // namespace tarvio::platform::pdf
