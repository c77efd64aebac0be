#pragma once

#include "boleto/engine/pdf/CamposBoleto.h"
#include "platform/pdf/Pdf.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <Qt>
#include <span>

// Geometry of the standard boleto page: A4 portrait in units of 1/96 inch, each band's
// coordinates relative to its top-left corner.
namespace tarvio::boleto::layout {

inline constexpr double kLarguraPagina = 794;
inline constexpr double kAlturaPagina = 1123;
inline constexpr double kUnidadesPorPolegada = 96;
inline constexpr double kUnidadesPorMilimetro = kUnidadesPorPolegada / 25.4;

enum class Visivel { Sempre, ComCIP, ComOrientacoes };

using platform::pdf::Fonte;
using platform::pdf::Linhas;

// A field caption: plain Helvetica of height 8 unless stated.
struct Legenda {
  QStringView texto;
  double x;
  double y;
  double altura = 8;
  double largura = 0; // 0: as wide as the text
  Qt::Alignment alinhamento = Qt::AlignLeft;
  Visivel visivel = Visivel::Sempre;
};

// The box of a value; a value of several lines wraps and stays inside it.
struct CaixaValor {
  Campo campo;
  QRectF caixa;
  double altura;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  Fonte fonte = Fonte::Helvetica;
  Linhas linhas = Linhas::Uma;
  Visivel visivel = Visivel::Sempre;
};

// A rule of pen width 1.
struct Regua {
  QLineF linha;
  Visivel visivel = Visivel::Sempre;
};

struct Banda {
  double altura;
  QRectF logo;
  std::span<const Legenda> legendas;
  std::span<const CaixaValor> valores;
  std::span<const Regua> reguas;
};

// The payer's receipt, at the top of the page, and the compensation form right below it.
extern const Banda kReciboPagador;
extern const Banda kFichaCompensacao;

// Receipt: the dotted cut line and the scissors mark on it (top-left corner).
inline constexpr QLineF kLinhaCorte{4, 408, 767, 408};
inline constexpr QPointF kTesoura{1, 399};

// Form: the barcode's box; the bars start 5 mm into it. The narrow bar is fixed at 1/100 inch,
// the width the boleto standard asks for, rather than stretched to the box.
inline constexpr QRectF kCodigoBarras{0, 350, 432, 58};
inline constexpr double kMargemCodigoBarras = 5 * kUnidadesPorMilimetro;
inline constexpr double kModuloCodigoBarras = kUnidadesPorPolegada / 100;

} // namespace tarvio::boleto::layout
