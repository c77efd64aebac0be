#include "boleto/engine/pdf/PdfCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace tarvio::boleto {

namespace {

constexpr double kPontosPorUnidade = 72.0 / layout::kUnidadesPorPolegada;

// Arial and Courier New where they are installed, else their metric-compatible stand-ins.
QFont fonteDe(layout::Fonte fonte, double altura) {
  QFont f;
  if (fonte == layout::Fonte::CourierNew)
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
  else
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  f.setBold(fonte == layout::Fonte::ArialNegrito);
  // A point size is resolved at the device's resolution, so it is the same at any scale.
  f.setPointSizeF(altura * kPontosPorUnidade);
  return f;
}

} // namespace

PdfCanvas::PdfCanvas(QPainter &painter, double dispositivoPorUnidade)
    : painter_(painter), escala_(dispositivoPorUnidade) {}

QPointF PdfCanvas::ponto(double x, double y) const {
  return QPointF(x * escala_, (topo_ + y) * escala_);
}

QRectF PdfCanvas::retangulo(const QRectF &caixa) const {
  return QRectF(ponto(caixa.left(), caixa.top()), caixa.size() * escala_);
}

void PdfCanvas::texto(const QRectF &caixa, const QString &texto, layout::Fonte fonte, double altura,
                      Qt::Alignment alinhamento, layout::Linhas linhas) {
  painter_.setFont(fonteDe(fonte, altura));
  QRectF area = retangulo(caixa);
  int flags = alinhamento | Qt::AlignTop;
  if (linhas == layout::Linhas::Varias) {
    flags |= Qt::TextWordWrap;
  } else {
    // Cut at the sides only: a height-30 number in a 29-unit box keeps its descenders.
    flags |= Qt::TextSingleLine;
    area.setHeight(std::max(area.height(), QFontMetricsF(painter_.font()).height()));
  }
  if (caixa.width() <= 0) {
    flags |= Qt::TextDontClip;
    area.setWidth(QFontMetricsF(painter_.font()).horizontalAdvance(texto));
  }
  painter_.drawText(area, flags, texto);
}

void PdfCanvas::linha(const QLineF &linha, Qt::PenStyle estilo) {
  QPen pen(Qt::black, escala_, estilo, Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(ponto(linha.x1(), linha.y1()), ponto(linha.x2(), linha.y2()));
}

void PdfCanvas::barra(const QRectF &barra) { painter_.fillRect(retangulo(barra), Qt::black); }

void PdfCanvas::imagem(const QRectF &caixa, const QImage &imagem) {
  const QSizeF tamanho = QSizeF(imagem.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
  painter_.drawImage(retangulo(QRectF(caixa.topLeft(), tamanho)), imagem);
}

// Two rings and two crossed blades whose crossing sits on the cut line.
void PdfCanvas::tesoura(const QPointF &canto) {
  const double x = canto.x();
  const double y = canto.y();
  painter_.setPen(QPen(Qt::black, 0.8 * escala_));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(ponto(x + 3, y + 4), 2.5 * escala_, 2.5 * escala_);
  painter_.drawEllipse(ponto(x + 3, y + 14), 2.5 * escala_, 2.5 * escala_);
  painter_.drawLine(ponto(x + 5, y + 5.5), ponto(x + 15, y + 11));
  painter_.drawLine(ponto(x + 5, y + 12.5), ponto(x + 15, y + 7));
}

} // namespace tarvio::boleto
