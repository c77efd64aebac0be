#pragma once

#include "platform/pdf/Pdf.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace tarvio::platform::pdf {

class PaginaPdf;

// A PDF document on libharu, owned from its creation to its end on every path. Its pages use
// the standard fonts only, so nothing is embedded; a PNG image used on many pages is stored once.
// Any error of libharu is thrown as "Erro da biblioteca PDF (libharu): ...".
class DocumentoPdf {
public:
  DocumentoPdf();
  ~DocumentoPdf();
  DocumentoPdf(const DocumentoPdf &) = delete;
  DocumentoPdf &operator=(const DocumentoPdf &) = delete;

  void setTitulo(const QString &titulo);
  // A new A4 page, drawn in the units of the system given.
  PaginaPdf novaPaginaA4(Orientacao orientacao, const Sistema &sistema);

  // The whole document as PDF bytes.
  QByteArray conteudo();
  // Writes it into a temporary file beside the path and renames it over the path only once it
  // is complete, so a failure leaves any previous file as it was. Throws "Erro ao gravar o
  // arquivo PDF: <caminho>".
  void gravar(const QString &caminho);

  struct Estado;

private:
  std::unique_ptr<Estado> estado_;
};

} // namespace tarvio::platform::pdf
