#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>

namespace tarvio::boleto {

class TBoletoFCClass;
class TTitulo;

// The values of one boleto page. The compensation form repeats the receipt's values, so each
// is computed once and both bands read it.
enum class Campo {
  NumeroBanco,
  LinhaDigitavel,
  LocalPagamento,
  Vencimento,
  Beneficiario,
  EnderecoBeneficiario,
  CodigoCedente,
  DataDocumento,
  NumeroDocumento,
  EspecieDoc,
  Aceite,
  DataProcessamento,
  NossoNumero,
  UsoBanco,
  CIP,
  Carteira,
  EspecieMoeda,
  ValorDocumento,
  Instrucoes,
  Pagador,
  EnderecoPagador,
  InscricaoPagador,
  BeneficiarioFinal,
  EnderecoBeneficiarioFinal,
  OrientacoesBanco,
  SoftwareHouse,
};
inline constexpr std::size_t kTotalCampos = static_cast<std::size_t>(Campo::SoftwareHouse) + 1;

struct CamposBoleto {
  std::array<QString, kTotalCampos> textos;
  QString codigoBarras;
  QByteArray logo; // PNG bytes; empty when the bank has none
  bool mostrarCIP = false;
  bool mostrarOrientacoes = false;

  const QString &operator[](Campo campo) const { return textos[static_cast<std::size_t>(campo)]; }
  QString &operator[](Campo campo) { return textos[static_cast<std::size_t>(campo)]; }
};

// Everything the page shows for a title of the renderer's engine. The bank layout's errors
// (barcode, digitable line, nosso número) propagate, before anything has been drawn.
CamposBoleto preencherCamposBoleto(const TBoletoFCClass &renderer, TTitulo &titulo);

} // namespace tarvio::boleto
