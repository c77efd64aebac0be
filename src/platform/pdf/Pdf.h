#pragma once

#include <QPointF>

// The vocabulary of the PDF drawing layer, shared by every page drawn on it.
namespace tarvio::platform::pdf {

// The standard PDF fonts: no font is embedded, and WinAnsiEncoding carries every Portuguese
// letter.
enum class Fonte { Helvetica, HelveticaNegrito, Courier };

// One line clipped at the box's sides (as a printed form cuts it, glyph by glyph, rather than
// dropping letters), or several that wrap at spaces and stay inside the box.
enum class Linhas { Uma, Varias };

enum class Tracado { Continuo, Pontilhado };

enum class Orientacao { Retrato, Paisagem };

// How a page's own units map to PDF points: `origem` is the top-left corner of the drawing, in
// points from the page's top-left corner, and y grows downwards.
struct Sistema {
  double pontosPorUnidade = 1;
  QPointF origem;
};

inline constexpr double kPontosPorPolegada = 72;
inline constexpr double kPontosPorMilimetro = kPontosPorPolegada / 25.4;

} // namespace tarvio::platform::pdf
