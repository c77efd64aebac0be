#pragma once

#include "boleto/engine/pdf/LayoutPadrao.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QString>

namespace tarvio::platform::pdf {
class PaginaPdf;
}

namespace tarvio::boleto {

// Draws on a page in the layout's units (1/96 inch) from the top of the current band. Text
// heights are character heights in units.
class PdfCanvas {
public:
  explicit PdfCanvas(platform::pdf::PaginaPdf &pagina);

  void setTopoBanda(double topo) { topo_ = topo; }

  // One line cut at the box's sides, or several that wrap and stay inside the box.
  void texto(const QRectF &caixa, const QString &texto, layout::Fonte fonte, double altura,
             Qt::Alignment alinhamento, layout::Linhas linhas);
  void linha(const QLineF &linha,
             platform::pdf::Tracado tracado = platform::pdf::Tracado::Continuo);
  void barra(const QRectF &barra);
  // A PNG scaled to fit the box, keeping its proportions, from the box's top-left corner.
  void imagem(const QRectF &caixa, const QByteArray &png);
  void tesoura(const QPointF &canto);

private:
  QRectF naBanda(const QRectF &caixa) const { return caixa.translated(0, topo_); }
  QPointF naBanda(double x, double y) const { return QPointF(x, topo_ + y); }

  platform::pdf::PaginaPdf &pagina_;
  double topo_ = 0;
};

} // namespace tarvio::boleto
