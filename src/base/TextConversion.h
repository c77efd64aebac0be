#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::base {

// Letters with accents or cedilla become their base letter ("Conceição" -> "Conceicao"); other
// characters are kept.
QString removeAccents(const QString &text);

// Latin-1 bytes of a text; a character outside Latin-1 becomes "?".
QByteArray toLatin1(const QString &text);
QString fromLatin1(const QByteArray &bytes);

// Keeps only the characters 0 to 9.
QString digitsOnly(const QString &text);

} // namespace tarvio::base
