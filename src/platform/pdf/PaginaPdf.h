#pragma once

#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/Pdf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <span>

namespace tarvio::platform::pdf {

struct FonteCarregada;

// Drawing on one page of a DocumentoPdf, in the page's units with y growing downwards. The
// document owns the page; a PaginaPdf must not outlive it. Text heights are the font size in
// units; a text box is filled from its top unless it asks for Qt::AlignVCenter or
// Qt::AlignBottom.
class PaginaPdf {
public:
  PaginaPdf(DocumentoPdf::Estado &documento, void *pagina, const Sistema &sistema);

  // cinza: 0 black, 1 white.
  void texto(const QRectF &caixa, const QString &texto, Fonte fonte, double altura,
             Qt::Alignment alinhamento, Linhas linhas, double cinza = 0);
  // Lines and outlines have a pen width in units.
  void linha(const QLineF &linha, double espessura = 1, Tracado tracado = Tracado::Continuo);
  void retangulo(const QRectF &caixa, double espessura = 1);
  void circulo(const QPointF &centro, double raio, double espessura = 1);
  // A black filled rectangle: a barcode bar, a shaded band.
  void barra(const QRectF &barra);
  void barraCinza(const QRectF &barra, double cinza);
  // A PNG scaled to fit the box, keeping its proportions, from the box's top-left corner.
  void imagemPng(const QRectF &caixa, const QByteArray &png);

private:
  void escreverLinhas(const FonteCarregada &fonte, std::span<const QByteArrayView> partes,
                      const QRectF &caixa, double altura, Qt::Alignment alinhamento);
  void retanguloDoCaminho(const QRectF &caixa);
  double x(double unidades) const;
  double y(double unidades) const;
  double pontos(double unidades) const { return unidades * sistema_.pontosPorUnidade; }

  DocumentoPdf::Estado &documento_;
  void *pagina_;
  Sistema sistema_;
  double alturaPontos_;
};

} // namespace tarvio::platform::pdf
