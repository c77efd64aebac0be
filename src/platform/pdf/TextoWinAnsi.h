#pragma once

#include <QByteArray>
#include <QStringView>

namespace tarvio::platform::pdf {

// The text in WinAnsiEncoding (Windows code page 1252), the encoding of the standard fonts:
// composed first, so a letter and its combining accent become the one letter. A line break stays
// "\n" for the text box to break at; a carriage return or tab becomes a space, and any other
// character the code page lacks becomes "?".
QByteArray paraWinAnsi(QStringView texto);

} // namespace tarvio::platform::pdf
