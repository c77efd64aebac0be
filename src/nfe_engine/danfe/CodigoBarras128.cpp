/*
 * Encodes a text as CODE-128 with zint and reduces the result to bar positions in whole modules,
 * so the page can draw the bars at whatever width it has. A failure at any step is thrown as an
 * exception with a common prefix.
 */
#include "nfe_engine/danfe/CodigoBarras128.h"

#include "base/Exception.h"

#include <cmath>
#include <memory>
#include <zint.h>

namespace tarvio::nfe_engine::danfe {

namespace {

// Lets unique_ptr release the symbol through zint, also when falhar throws.
struct ApagarSimbolo {
  void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

[[noreturn]] void falhar(const QString &motivo) {
  throw base::Exception(QStringLiteral("Código de barras CODE-128: ") + motivo);
}

} // namespace

SimboloLinear codificarCode128(const QString &texto) {
  const std::unique_ptr<zint_symbol, ApagarSimbolo> simbolo(ZBarcode_Create());
  if (!simbolo)
    falhar(QStringLiteral("sem memória"));
  simbolo->symbology = BARCODE_CODE128;
  simbolo->show_hrt = 0; // the formatted key is printed by the page, beside the bars
  const QByteArray bytes = texto.toLatin1();
  // Results below ZINT_ERROR are warnings, and the symbol is still used.
  if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                      static_cast<int>(bytes.size())) >= ZINT_ERROR)
    falhar(QString::fromLatin1(simbolo->errtxt));
  // The vector form is zint's public view of the modules: one rectangle per bar.
  if (ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR)
    falhar(QString::fromLatin1(simbolo->errtxt));
  SimboloLinear resultado;
  resultado.modulos = simbolo->width;
  // Vector units per module. With 2 units per module, a rectangle at 22 of width 4 becomes a bar
  // at module 11 of width 2.
  const double modulo = simbolo->vector->width / simbolo->width;
  for (const zint_vector_rect *r = simbolo->vector->rectangles; r != nullptr; r = r->next)
    resultado.barras.push_back({static_cast<int>(std::lround(r->x / modulo)),
                                static_cast<int>(std::lround(r->width / modulo))});
  return resultado;
}

} // namespace tarvio::nfe_engine::danfe
