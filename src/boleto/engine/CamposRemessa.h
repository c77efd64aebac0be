#pragma once

#include "base/DateTime.h"
#include "boleto/engine/BoletoTypes.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

// Remittance fields that several bank layouts derive alike from a title or a text.
namespace tarvio::boleto {

class TTitulo;
struct TSacado;

// Whether the value is one of the options.
bool umaDe(const QString &valor, std::initializer_list<const char *> opcoes);

// The last `width` characters, zero-filled. A number stored wider than its part of a composed
// field keeps its significant digits rather than its leading zeros.
QString ultimos(const QString &texto, int width);

// The last `width` digits of a number whose leading digits beyond them are zeros. Throws
// "<campo> excede <width> dígitos: <numero>" when significant digits would be cut, since the
// barcode and the remittance must carry the same number.
QString ultimosSemCorte(const QString &numero, int width, const QString &campo);

// True for a text of zeros only, and for an empty one.
bool somenteZeros(const QString &texto);

// Today, by the process clock, in a layout format.
QString hoje(const QString &formato);

// Street, number and complement, separated by blanks.
QString logradouroSacado(const TSacado &sacado);

// A date from 2000-01-01 on as "ddmmyy"; zeros for an earlier date or none.
QString ddmmyyDesde2000(base::TDateTime data);

// The CNAB 400 discount date: zeros without a discount, "777777" for a discount whose date is
// missing or not after 2000-01-01.
QString dataDesconto400(const TTitulo &titulo);

// The fine of segment R: "0" none, "1" a fixed amount, "2" a percentage; and its value in
// hundredths, 0 without a fine.
QString codigoMulta240(const TTitulo &titulo);
int64_t multaEmCentesimos(const TTitulo &titulo);

// The kind of a person's document: "1" CPF, "2" CNPJ, "9" any other.
QString tipoInscricao(TPessoa pessoa);

// A discount kind other than "no discount".
bool descontoInformado(TTipoDesconto tipo);

} // namespace tarvio::boleto
