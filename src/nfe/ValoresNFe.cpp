#include "nfe/ValoresNFe.h"

namespace tarvio::nfe {

using base::Currency;

Currency R2(Currency valor) {
  const int64_t raw = valor.raw();
  const int64_t magnitude = raw < 0 ? -raw : raw;
  const int64_t arredondado = (magnitude + 50) / 100 * 100;
  return Currency::fromRaw(raw < 0 ? -arredondado : arredondado);
}

// Four stored places leave one dropped digit, so "one half followed by further digits" never
// occurs: the dropped digit alone decides.
Currency R3(Currency valor) {
  const int64_t raw = valor.raw();
  const int64_t magnitude = raw < 0 ? -raw : raw;
  int64_t mantido = magnitude / 10;
  const int64_t descartado = magnitude % 10;
  if (descartado > 5 || (descartado == 5 && mantido % 2 != 0))
    ++mantido;
  return Currency::fromRaw(raw < 0 ? -mantido * 10 : mantido * 10);
}

Currency percentual(Currency taxa, Currency base) { return taxa * base / Currency::fromInt(100); }

bool positivo(Currency valor) { return valor > Currency(); }

} // namespace tarvio::nfe
