#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>

// What a bank cannot take, refused before a barcode is returned or a remittance written: every
// path that builds one (the support utility, the sale and order boletos, the PDF) passes through
// TBanco::MontarCodigoBarras and TMotorBoleto::GerarRemessaStream, which call these. Each check
// throws Exception with a text naming the field and its limit.
namespace tarvio::boleto {

class TBanco;
class TTitulo;

// Largest amount of the barcode's 10-digit amount field, in cents (99.999.999,99).
inline constexpr int64_t kValorMaximoCodigoBarras = 9'999'999'999;

// The bank is set and has a layout of its own.
void conferirBanco(const TBanco &banco);
// The layout writes remittances in this format.
void conferirFormatoRemessa(const TBanco &banco, TLayoutRemessa formato);
// Amounts, beneficiary fields and payer of a title, as its barcode and remittance carry them.
void conferirTitulo(const TBanco &banco, const TTitulo &titulo);
// The day counts of the remittance's instructions fit their fields.
void conferirInstrucoesRemessa(const TBanco &banco, const TTitulo &titulo);
// A barcode is 44 digits and nothing else.
void conferirCodigoBarras(const QString &codigoBarras);

} // namespace tarvio::boleto
