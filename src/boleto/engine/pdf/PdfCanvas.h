#pragma once

#include "boleto/engine/pdf/LayoutPadrao.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

class QPainter;

namespace tarvio::boleto {

// Draws on a painter in page units (1/96 inch) from the top of the current band, whatever the
// device's resolution. Text heights are character heights in units.
class PdfCanvas {
public:
  // The painter's device has dispositivoPorUnidade × 96 dots per inch.
  PdfCanvas(QPainter &painter, double dispositivoPorUnidade);

  void setTopoBanda(double topo) { topo_ = topo; }

  // One line cut at the box's sides, or several that wrap and stay inside the box.
  void texto(const QRectF &caixa, const QString &texto, layout::Fonte fonte, double altura,
             Qt::Alignment alinhamento, layout::Linhas linhas);
  void linha(const QLineF &linha, Qt::PenStyle estilo = Qt::SolidLine);
  void barra(const QRectF &barra);
  // Scaled to fit the box, keeping its proportions, from the box's top-left corner.
  void imagem(const QRectF &caixa, const QImage &imagem);
  void tesoura(const QPointF &canto);

private:
  QPointF ponto(double x, double y) const;
  QRectF retangulo(const QRectF &caixa) const;

  QPainter &painter_;
  double escala_;
  double topo_ = 0;
};

} // namespace tarvio::boleto
