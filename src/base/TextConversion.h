#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::base {

// Letters with accents or cedilla become their base letter ("Conceição" -> "Conceicao"); other
// characters are kept.
QString removeAccents(const QString &text);

// Latin-1 bytes of a text; a character outside Latin-1 (a surrogate pair counts as one)
// becomes "?".
QByteArray toLatin1(const QString &text);
QString fromLatin1(const QByteArray &bytes);

// Windows-1252, the Windows 8-bit code page of Brazilian installations: Latin-1 with letters and
// punctuation in 0x80-0x9F. The five bytes it leaves undefined keep their Latin-1 code points, as
// the Windows conversion functions do; a character it lacks becomes "?".
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

// Keeps only the characters 0 to 9.
QString digitsOnly(const QString &text);

} // namespace tarvio::base
