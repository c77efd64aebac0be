#pragma once

#include "boleto/engine/TBoletoFCClass.h"

#include <QString>
#include <vector>

namespace tarvio::boleto {

struct CamposBoleto;

// The renderer of the standard layout: one A4 page per title, the payer's receipt above the
// compensation form with its digitable line and Interleaved 2 of 5 barcode, written as a PDF in
// the standard fonts (nothing embedded).
class TBoletoPDF : public TBoletoFCClass {
public:
  // Writes the titles (all, or IndiceImprimirIndividual) into NomeArquivo. Every value is worked
  // out before the file is touched, and the file is replaced only once it is complete, so an
  // error of the bank layout leaves no PDF behind. Page margins are in millimetres.
  void Imprimir() override;

private:
  void checarImpressao() const;
  std::vector<int> indicesImpressos() const;
  void gravar(const QString &caminho, const std::vector<CamposBoleto> &paginas) const;
};

} // namespace tarvio::boleto
