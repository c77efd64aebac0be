#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::comum {

// Field n (from 1) of a record whose fields are joined by `separador`. The separator is matched
// without regard to case and a line break inside a value also ends a field, as the records were
// always read line by line; an n beyond the last field gives an empty text.
QString ExtrairCampo(int n, const QString &separador, const QString &texto);
// All the fields of such a record, split once for a reader of many of them.
QStringList DividirCampos(const QString &separador, const QString &texto);

// The text without punctuation, spaces and CR-LF pairs; a lone CR or LF stays.
QString LimparTexto(const QString &texto);

// Sets `destino` to `origem` (decimal comma) rounded to 2 places with halves away from zero, in
// its shortest form ("12,50" -> "12,5"). An empty `origem` leaves `destino` as it is; a text that
// is not a number raises the number parser's error.
void ArredondarValor(const QString &origem, QString &destino);

// The decimal digits of the text, in order.
QString SomenteNumeros(const QString &texto);

// The text padded on the left with "0" up to `tamanho` characters; never shortened.
QString CompletarZeros(const QString &texto, int tamanho);

// What lies between the end of the first `inicio` and the first `fim`; empty when either marker
// is missing or `fim` comes before the end of `inicio`.
QString TextoEntre(const QString &texto, const QString &inicio, const QString &fim);

// The first character of the text as a decimal digit (0 to 9), or `padrao` when the text is empty
// or starts with anything else: the one-character switches of the company records ("5 - TLS 1.2").
int firstDigit(const QString &texto, int padrao);

} // namespace tarvio::comum
