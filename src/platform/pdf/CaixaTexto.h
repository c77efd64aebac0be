#pragma once

#include "platform/pdf/Pdf.h"

#include <QByteArrayView>
#include <array>
#include <vector>

namespace tarvio::platform::pdf {

// Advance of each WinAnsi byte of a font, in thousandths of the font size.
using Larguras = std::array<float, 256>;

double larguraTexto(QByteArrayView texto, const Larguras &larguras, double tamanho);

// The lines of a text box of the given width, in the text's units: the one line as it is (the
// page clips it at the box's sides), or lines that wrap at spaces and at "\n" (a word wider than
// the box breaks between letters), at most maxLinhas. Blanks at a wrap are dropped. A width of 0
// or less wraps at "\n" only.
std::vector<QByteArrayView> linhasDaCaixa(QByteArrayView texto, const Larguras &larguras,
                                          double tamanho, double largura, Linhas linhas,
                                          int maxLinhas);

} // namespace tarvio::platform::pdf
