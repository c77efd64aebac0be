/*
 * Records the first libharu error of a document and throws it later from ordinary C++ code.
 * Nothing here clears the record, so after one error each later verificar() throws again.
 */
#include "platform/pdf/ErroHaru.h"

#include "base/Exception.h"

#include <QString>

namespace tarvio::platform::pdf {

void ErroHaru::registrar(unsigned long codigo, unsigned long detalhe, void *erro) noexcept {
  auto *registro = static_cast<ErroHaru *>(erro);
  if (registro->codigo != 0)
    return; // the first error is the cause; later ones follow from it
  registro->codigo = codigo;
  registro->detalhe = detalhe;
}

void ErroHaru::verificar() const {
  if (codigo == 0)
    return;
  throw base::Exception(QStringLiteral("Erro da biblioteca PDF (libharu): código 0x%1, detalhe %2")
                            .arg(codigo, 4, 16, QLatin1Char('0'))
                            .arg(detalhe));
}

} // namespace tarvio::platform::pdf
