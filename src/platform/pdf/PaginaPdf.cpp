/*
 * Turns drawing calls in a page's own units into libharu operators on that page. Coordinates go
 * through x() and y(), lengths through pontos(), and the result is narrowed to libharu's real
 * type. Text is first encoded and split into lines, then placed by escreverLinhas. Fill gray, dash
 * pattern and clipping belong to the page's graphics state, so a method that changes one of them
 * puts it back before it returns; the line width is instead set anew before each stroke.
 */
#include "platform/pdf/PaginaPdf.h"

#include "platform/pdf/EstadoDocumentoPdf.h"
#include "platform/pdf/TextoWinAnsi.h"

#include <QSizeF>
#include <algorithm>
#include <string>

namespace tarvio::platform::pdf {

namespace {

// Distance between the baselines of wrapped lines, in font sizes.
constexpr double kEntrelinha = 1.15;

HPDF_Page handle(void *pagina) { return static_cast<HPDF_Page>(pagina); }

HPDF_REAL real(double v) { return static_cast<HPDF_REAL>(v); }

// A negative sobra is allowed: right-aligned text 30 wide in a box of 20 gets -10 and sticks out
// on the left. With neither flag set the text stays at the left side.
double deslocamentoHorizontal(Qt::Alignment alinhamento, double sobra) {
  if (alinhamento & Qt::AlignRight)
    return sobra;
  if (alinhamento & Qt::AlignHCenter)
    return sobra / 2;
  return 0;
}

double deslocamentoVertical(Qt::Alignment alinhamento, double sobra) {
  if (alinhamento & Qt::AlignBottom)
    return sobra;
  if (alinhamento & Qt::AlignVCenter)
    return sobra / 2;
  return 0;
}

} // namespace

PaginaPdf::PaginaPdf(DocumentoPdf::Estado &documento, void *pagina, const Sistema &sistema)
    : documento_(documento), pagina_(pagina), sistema_(sistema),
      alturaPontos_(HPDF_Page_GetHeight(handle(pagina))) {}

double PaginaPdf::x(double unidades) const { return sistema_.origem.x() + pontos(unidades); }

// PDF measures y upwards from the bottom of the page, hence the subtraction. On a page 842 points
// high, with the origin at 20 and 2 points per unit, y(10) is 842 - 20 - 20 = 802.
double PaginaPdf::y(double unidades) const {
  return alturaPontos_ - sistema_.origem.y() - pontos(unidades);
}

void PaginaPdf::texto(const QRectF &caixa, const QString &texto, Fonte fonte, double altura,
                      Qt::Alignment alinhamento, Linhas linhas, double cinza) {
  if (texto.isEmpty() || altura <= 0)
    return;
  QByteArray bytes = paraWinAnsi(texto);
  if (linhas == Linhas::Uma)
    bytes.replace('\n', ' ');
  const FonteCarregada &f = documento_.fonte(fonte);
  // A box 50 high with text of 10 holds 50 / 11.5 = 4.3, so 4 lines. A box lower than one line
  // still gets one.
  const int maxLinhas =
      linhas == Linhas::Uma
          ? 1
          : std::max(1, static_cast<int>(caixa.height() / (altura * kEntrelinha)));
  const std::vector<QByteArrayView> partes =
      linhasDaCaixa(bytes, f.larguras, altura, caixa.width(), linhas, maxLinhas);
  if (partes.empty())
    return;
  const HPDF_Page pagina = handle(pagina_);
  // Clipping is needed just when the single line is wider than its box. A box of width 0 sets no
  // limit: the text starts at its left side, unclipped and without horizontal alignment.
  const bool recortar = linhas == Linhas::Uma && caixa.width() > 0 &&
                        pdf::larguraTexto(partes.front(), f.larguras, altura) > caixa.width();
  if (recortar) {
    // The box's sides, with room above and below for accents and descenders.
    HPDF_Page_GSave(pagina);
    // With top 100, height 12 and text of 10, the clip runs from 90 to 122: one text height to
    // spare on either side.
    retanguloDoCaminho(QRectF(caixa.left(), caixa.top() - altura, caixa.width(),
                              std::max(caixa.height(), altura) + 2 * altura));
    // The clip takes effect when the path ends, and EndPath ends it without painting the
    // rectangle. Both must come before the text object is opened.
    HPDF_Page_Clip(pagina);
    HPDF_Page_EndPath(pagina);
  }
  if (cinza != 0)
    HPDF_Page_SetGrayFill(pagina, real(cinza));
  escreverLinhas(f, partes, caixa, altura, alinhamento);
  // Other drawing on the page counts on a black fill, so the gray must not outlast this text.
  if (cinza != 0)
    HPDF_Page_SetGrayFill(pagina, 0);
  if (recortar)
    HPDF_Page_GRestore(pagina);
  documento_.erro.verificar();
}

void PaginaPdf::escreverLinhas(const FonteCarregada &f, std::span<const QByteArrayView> partes,
                               const QRectF &caixa, double altura, Qt::Alignment alinhamento) {
  const double entrelinha = altura * kEntrelinha;
  // The font's metrics are in thousandths of its size. With ascent 718, descent 207 and size 10
  // the letters take 9.25, and three lines make a block of 2 × 11.5 + 9.25 = 32.25; that height,
  // not three full line spacings, is what gets aligned in the box.
  const double olho = altura * (f.ascendente + f.descendente) / 1000;
  const double bloco = static_cast<double>(partes.size() - 1) * entrelinha + olho;
  const double primeiraBase = caixa.top() +
                              deslocamentoVertical(alinhamento, caixa.height() - bloco) +
                              altura * f.ascendente / 1000;
  const HPDF_Page pagina = handle(pagina_);
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, f.fonte, real(pontos(altura)));
  std::string linha;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    const double largura = pdf::larguraTexto(partes[i], f.larguras, altura);
    const double esquerda =
        caixa.left() +
        (caixa.width() > 0 ? deslocamentoHorizontal(alinhamento, caixa.width() - largura) : 0);
    // A view into the text has no terminating zero, which TextOut needs, so the line is copied
    // first.
    linha.assign(partes[i].data(), static_cast<std::size_t>(partes[i].size()));
    HPDF_Page_TextOut(pagina, real(x(esquerda)),
                      real(y(primeiraBase + static_cast<double>(i) * entrelinha)), linha.c_str());
  }
  HPDF_Page_EndText(pagina);
}

// Adds the rectangle to the current path and paints nothing: the caller then strokes, fills or
// clips. PDF places a rectangle by its lower-left corner, which is bottom() here because y grows
// downwards.
void PaginaPdf::retanguloDoCaminho(const QRectF &caixa) {
  HPDF_Page_Rectangle(handle(pagina_), real(x(caixa.left())), real(y(caixa.bottom())),
                      real(pontos(caixa.width())), real(pontos(caixa.height())));
}

void PaginaPdf::linha(const QLineF &linha, double espessura, Tracado tracado) {
  const HPDF_Page pagina = handle(pagina_);
  const auto largura = real(pontos(espessura));
  HPDF_Page_SetLineWidth(pagina, largura);
  if (tracado == Tracado::Pontilhado) {
    // Dots one pen wide, two pens apart.
    const auto ponto = static_cast<HPDF_UINT16>(std::max(1.0, static_cast<double>(largura) + 0.5));
    const HPDF_UINT16 padrao[] = {ponto, static_cast<HPDF_UINT16>(2 * ponto)};
    HPDF_Page_SetDash(pagina, padrao, 2, 0);
  }
  HPDF_Page_MoveTo(pagina, real(x(linha.x1())), real(y(linha.y1())));
  HPDF_Page_LineTo(pagina, real(x(linha.x2())), real(y(linha.y2())));
  HPDF_Page_Stroke(pagina);
  // An empty pattern brings back the solid line for later strokes and outlines.
  if (tracado == Tracado::Pontilhado)
    HPDF_Page_SetDash(pagina, nullptr, 0, 0);
  documento_.erro.verificar();
}

void PaginaPdf::retangulo(const QRectF &caixa, double espessura) {
  const HPDF_Page pagina = handle(pagina_);
  HPDF_Page_SetLineWidth(pagina, real(pontos(espessura)));
  retanguloDoCaminho(caixa);
  HPDF_Page_Stroke(pagina);
  documento_.erro.verificar();
}

void PaginaPdf::circulo(const QPointF &centro, double raio, double espessura) {
  const HPDF_Page pagina = handle(pagina_);
  HPDF_Page_SetLineWidth(pagina, real(pontos(espessura)));
  HPDF_Page_Circle(pagina, real(x(centro.x())), real(y(centro.y())), real(pontos(raio)));
  HPDF_Page_Stroke(pagina);
  documento_.erro.verificar();
}

void PaginaPdf::barra(const QRectF &barra) { barraCinza(barra, 0); }

void PaginaPdf::barraCinza(const QRectF &barra, double cinza) {
  const HPDF_Page pagina = handle(pagina_);
  if (cinza != 0)
    HPDF_Page_SetGrayFill(pagina, real(cinza));
  retanguloDoCaminho(barra);
  HPDF_Page_Fill(pagina);
  if (cinza != 0)
    HPDF_Page_SetGrayFill(pagina, 0);
  documento_.erro.verificar();
}

void PaginaPdf::imagemPng(const QRectF &caixa, const QByteArray &png) {
  const HPDF_Image imagem = documento_.imagemPng(png);
  // A 200 × 100 image in a 50 × 50 box becomes 50 × 25. The image is placed by its lower-left
  // corner, so y is taken 25 below the box's top, not at the box's bottom.
  const QSizeF tamanho = QSizeF(HPDF_Image_GetWidth(imagem), HPDF_Image_GetHeight(imagem))
                             .scaled(caixa.size(), Qt::KeepAspectRatio);
  HPDF_Page_DrawImage(handle(pagina_), imagem, real(x(caixa.left())),
                      real(y(caixa.top() + tamanho.height())), real(pontos(tamanho.width())),
                      real(pontos(tamanho.height())));
  documento_.erro.verificar();
}

} // namespace tarvio::platform::pdf
