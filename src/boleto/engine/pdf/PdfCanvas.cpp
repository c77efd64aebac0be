/*
 * Moves drawing calls given in band coordinates down by the current band top and passes them to
 * the page, so a band's layout need not know where on the sheet it lands. The top stays in force
 * until setTopoBanda changes it, so it must be set before a band is drawn.
 */
#include "boleto/engine/pdf/PdfCanvas.h"

#include "platform/pdf/PaginaPdf.h"

namespace tarvio::boleto {

PdfCanvas::PdfCanvas(platform::pdf::PaginaPdf &pagina) : pagina_(pagina) {}

void PdfCanvas::texto(const QRectF &caixa, const QString &texto, layout::Fonte fonte, double altura,
                      Qt::Alignment alinhamento, layout::Linhas linhas) {
  pagina_.texto(naBanda(caixa), texto, fonte, altura, alinhamento, linhas);
}

void PdfCanvas::linha(const QLineF &linha, platform::pdf::Tracado tracado) {
  pagina_.linha(QLineF(naBanda(linha.x1(), linha.y1()), naBanda(linha.x2(), linha.y2())), 1,
                tracado);
}

void PdfCanvas::barra(const QRectF &barra) { pagina_.barra(naBanda(barra)); }

void PdfCanvas::imagem(const QRectF &caixa, const QByteArray &png) {
  pagina_.imagemPng(naBanda(caixa), png);
}

// Two rings and two crossed blades whose crossing sits on the cut line.
void PdfCanvas::tesoura(const QPointF &canto) {
  // The blades span the same x range and mirror each other about y + 9, midway between the rings,
  // so they cross near x + 11.4.
  const double x = canto.x();
  const double y = canto.y();
  pagina_.circulo(naBanda(x + 3, y + 4), 2.5, 0.8);
  pagina_.circulo(naBanda(x + 3, y + 14), 2.5, 0.8);
  pagina_.linha(QLineF(naBanda(x + 5, y + 5.5), naBanda(x + 15, y + 11)), 0.8);
  pagina_.linha(QLineF(naBanda(x + 5, y + 12.5), naBanda(x + 15, y + 7)), 0.8);
}

} // namespace tarvio::boleto
