#pragma once

namespace tarvio::platform::pdf {

// The first error libharu reported on a document. libharu reports through a C callback, where
// no exception may be thrown; the callback records the error, and verificar() throws it as ours.
struct ErroHaru {
  unsigned long codigo = 0;
  unsigned long detalhe = 0;

  // The callback handed to HPDF_New, with this record as its user data.
  static void registrar(unsigned long codigo, unsigned long detalhe, void *erro) noexcept;
  // Throws "Erro da biblioteca PDF (libharu): código 0x..., detalhe ..." once an error was
  // recorded.
  void verificar() const;
};

} // namespace tarvio::platform::pdf
