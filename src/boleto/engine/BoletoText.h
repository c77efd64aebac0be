#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"

#include <QString>
#include <cstdint>

// Text helpers of the boleto layouts. Every width cuts a longer text to its first characters, so
// a record field never overflows whatever the data; padding cleans the text first (textoDeCampo).
namespace tarvio::boleto {

// Line break inside the engine's messages, as the system writes it.
inline const QString kQuebraLinha = QStringLiteral("\r\n");

// Where a field's text sits when it is shorter than the field.
enum class Alinhamento { Esquerda, Direita };

// Appends a field of exactly `width` characters to `out`: the text cleaned (textoDeCampo), cut
// to its first characters or padded with `fill`. Writes into `out` without temporaries for
// Latin-1 text, which is all a remittance usually carries.
void appendCampo(QString &out, QStringView text, int width, Alinhamento alinhamento,
                 QChar fill = QLatin1Char(' '));

// Appends the number in decimal, zero-filled to `width` (cut to its first digits when wider).
void appendZeroFill(QString &out, int64_t number, int width);

QString padRight(const QString &text, int width, QChar fill = QLatin1Char(' '));
QString padLeft(const QString &text, int width, QChar fill = QLatin1Char(' '));
QString zeroFill(int64_t number, int width);
QString zeroFill(const QString &digits, int width);
QString blanks(int width);
QString zeros(int width);

// A rate or an amount held as a double, times 10^decimals, rounded half to even on its decimal
// text.
int64_t scaledRounded(double value, int decimals = 2);

// A date in a layout format ("ddmmyy", "ddmmyyyy", "hhnnss"); see base::FormatDateTime.
QString dateText(base::TDateTime date, const QString &format);
// The date when it is positive, else zeros of the format's length.
QString dateOrZeros(base::TDateTime date, const QString &format);
// Whole days from `from` to `to`.
int daysBetween(base::TDateTime from, base::TDateTime to);

// A text as a remittance field can carry it, one character for each character kept, so that
// padding it gives the field's exact width also after accent removal and the Latin-1 code page:
// decomposed accents are composed, control characters (line breaks, tabs) become blanks, and a
// character beyond Latin-1 becomes its unaccented letter when it has one, else "?".
QString textoDeCampo(const QString &text);

// Upper case one character at a time, so that a record keeps its length ("ß" stays one character).
QString upperSameLength(const QString &text);
void upperSameLengthInPlace(QString &text);

} // namespace tarvio::boleto
