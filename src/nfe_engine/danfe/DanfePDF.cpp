/*
 * Draws the DANFE as a PDF from the formatted fields and the layout tables, in millimetres
 * measured from the page margins. paginar first works out how many item rows fit on each page,
 * then desenhar creates the pages and moves a y position downwards through the sections. Pagina
 * draws on one page: a section is split into rows, a row into boxes by weight, and each box goes
 * to the method for its kind of content. The page count and the drawing rely on the same section
 * heights, so both must change together.
 */
#include "nfe_engine/danfe/DanfePDF.h"

#include "nfe_engine/NFe.h"
#include "nfe_engine/danfe/CamposDanfe.h"
#include "nfe_engine/danfe/CodigoBarras128.h"
#include "nfe_engine/danfe/LayoutDanfe.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/PaginaPdf.h"

#include <algorithm>
#include <cmath>

namespace tarvio::nfe_engine::danfe {

namespace {

namespace pdf = platform::pdf;
using namespace layout;

// Scale and origin are given in points. With the origin at the margin corner, the drawing code can
// start at 0,0 and never add the margin itself.
constexpr pdf::Sistema kMilimetros{pdf::kPontosPorMilimetro,
                                   QPointF(kMargem, kMargem) * pdf::kPontosPorMilimetro};

// Adds up the same title and row heights by which Pagina::secao moves down, so the space planned
// here equals the space used there.
double alturaSecao(const Secao &s) {
  double h = s.titulo.isEmpty() ? 0 : kAlturaTituloSecao;
  for (const Linha &l : s.linhas)
    h += l.altura;
  return h;
}

// How the items fall onto pages: the first page holds fewer, below its boxes.
struct Paginacao {
  // Item rows that fit on page one, then on each later page, then the number of pages, which is at
  // least one even without items.
  int primeira;
  int seguintes;
  int paginas;
};

Paginacao paginar(int itens, double alturaUtil) {
  const double tabela = kAlturaTituloSecao + kAlturaCabecalhoItens;
  // Everything above the item table on page one: receipt slip, cutting gap, header and boxes. It
  // must mirror the order of drawing in desenhar, otherwise rows would run over the additional
  // data.
  double topoPrimeira = alturaSecao(kCanhoto) + kCorte + alturaSecao(kCabecalho);
  for (const Secao &s : kQuadrosPrimeiraPagina)
    topoPrimeira += alturaSecao(s);
  const double areaPrimeira = alturaUtil - topoPrimeira - tabela - alturaSecao(kDadosAdicionais);
  const double areaSeguintes = alturaUtil - alturaSecao(kCabecalho) - tabela;
  // The cast drops the fraction, so a row that fits only in part is not counted.
  Paginacao p{static_cast<int>(areaPrimeira / kAlturaItem),
              static_cast<int>(areaSeguintes / kAlturaItem), 1};
  const int restantes = std::max(0, itens - p.primeira);
  // Rounds the division up and needs seguintes above zero. With 10 rows on page one and 30 on
  // later ones, 45 items leave 35, and (35 + 29) / 30 gives 2 more pages, 3 in all. With 10 items
  // it adds none.
  p.paginas += (restantes + p.seguintes - 1) / p.seguintes;
  return p;
}

class Pagina {
public:
  // The page, the fields and the logo are held by reference, so they must outlive this object.
  Pagina(pdf::PaginaPdf &pagina, const CamposDanfe &campos, const QByteArray &logo, double largura,
         double alturaUtil)
      : p_(pagina), c_(campos), logo_(logo), largura_(largura), alturaUtil_(alturaUtil) {}

  // Returns the y just below the section, which callers pass on as the top of the next one.
  double secao(const Secao &s, double y) {
    if (!s.titulo.isEmpty()) {
      p_.texto(QRectF(0, y + 0.5, largura_, kAlturaTituloSecao), s.titulo.toString(),
               Fonte::HelveticaNegrito, 2, Qt::AlignLeft, Linhas::Uma);
      y += kAlturaTituloSecao;
    }
    for (const Linha &l : s.linhas) {
      linha(l, y);
      y += l.altura;
    }
    return y;
  }

  void corte(double y) {
    p_.linha(QLineF(0, y, largura_, y), kEspessura, pdf::Tracado::Pontilhado);
  }

  // The item table from y to the page's foot (less reservaRodape), rows from primeiro.
  void itens(double y, std::size_t primeiro, std::size_t quantos, double reservaRodape) {
    p_.texto(QRectF(0, y + 0.5, largura_, kAlturaTituloSecao), kTituloItens.toString(),
             Fonte::HelveticaNegrito, 2, Qt::AlignLeft, Linhas::Uma);
    y += kAlturaTituloSecao;
    const double fim = alturaUtil_ - reservaRodape;
    // Drawn before the rows, so the item text lies over the notice and stays readable. It is
    // centred in the area below the column headings.
    if (!c_.aviso.isEmpty())
      p_.texto(QRectF(0, y + kAlturaCabecalhoItens, largura_, fim - y - kAlturaCabecalhoItens),
               c_.aviso, Fonte::HelveticaNegrito, kAlturaAviso, Qt::AlignHCenter | Qt::AlignVCenter,
               Linhas::Varias, 0.8);
    p_.retangulo(QRectF(0, y, largura_, kAlturaCabecalhoItens), kEspessura);
    // The frame runs down to the reserved foot whatever the number of rows, so a short list still
    // gives a full-height table.
    p_.retangulo(QRectF(0, y, largura_, fim - y), kEspessura);
    // Column widths are shares of this sum, not millimetres. The weights add up to 197, so the
    // description with 46 takes about 23% of the width.
    double peso = 0;
    for (const Coluna &col : kColunasItens)
      peso += col.peso;
    double x = 0;
    for (const Coluna &col : kColunasItens) {
      const double w = col.peso / peso * largura_;
      const QString titulo = col.coluna == ColunaItem::CST && !c_.regimeNormal
                                 ? QStringLiteral("O/CSOSN")
                                 : col.titulo.toString();
      p_.texto(QRectF(x + 0.3, y + 0.6, w - 0.6, kAlturaCabecalhoItens - 0.6), titulo,
               Fonte::HelveticaNegrito, 1.5, Qt::AlignHCenter, Linhas::Varias);
      // The first column needs no separator, because the frame already draws its left edge.
      if (x > 0)
        p_.linha(QLineF(x, y, x, fim), kEspessura);
      // The table is drawn column by column, so y starts again at the first row each time. The
      // range from primeiro must lie within the items, which desenhar ensures.
      double yi = y + kAlturaCabecalhoItens + 0.6;
      for (std::size_t i = primeiro; i < primeiro + quantos; ++i, yi += kAlturaItem)
        p_.texto(QRectF(x + 0.4, yi, w - 0.8, kAlturaItem - 0.6),
                 c_.itens[i][static_cast<std::size_t>(col.coluna)], Fonte::Helvetica,
                 kAlturaTextoItem, col.alinhamento,
                 col.coluna == ColunaItem::Descricao ? Linhas::Varias : Linhas::Uma);
      x += w;
    }
  }

  // Has to be called before the header section is drawn, since the sheet number is printed there.
  // Without it the page would read 1/1.
  void setFolha(int folha, int total) {
    folha_ = folha;
    folhas_ = total;
  }

private:
  // The boxes always fill the full width, whatever their weights add up to. Weights of 160 and 40
  // give 80% and 20%.
  void linha(const Linha &l, double y) {
    double peso = 0;
    for (const Quadro &q : l.quadros)
      peso += q.peso;
    double x = 0;
    for (const Quadro &q : l.quadros) {
      const QRectF caixa(x, y, q.peso / peso * largura_, l.altura);
      p_.retangulo(caixa, kEspessura);
      quadro(q, caixa);
      x += caixa.width();
    }
  }

  void quadro(const Quadro &q, const QRectF &caixa) {
    switch (q.conteudo) {
    case Conteudo::Valor:
      return valor(q, caixa);
    case Conteudo::Emitente:
      return emitente(q, caixa);
    case Conteudo::IdentificacaoDanfe:
      return identificacao(caixa);
    case Conteudo::ChaveDeAcesso:
      return chave(q, caixa);
    }
  }

  void legenda(const QStringView texto, const QRectF &caixa) {
    if (!texto.isEmpty())
      p_.texto(QRectF(caixa.left() + kRecuo, caixa.top() + 0.4, caixa.width() - 2 * kRecuo,
                      kAlturaLegenda),
               texto.toString(), Fonte::Helvetica, kAlturaLegenda - 0.2, Qt::AlignLeft,
               Linhas::Uma);
  }

  void valor(const Quadro &q, const QRectF &caixa) {
    legenda(q.legenda, caixa);
    // A box without a field shows just its caption, as for the receipt date and signature on the
    // slip.
    if (q.campo == Campo::Nenhum)
      return;
    // Without a caption the value moves up into the free space.
    const double topo = q.legenda.isEmpty() ? 0.8 : kAlturaLegenda + 0.8;
    p_.texto(QRectF(caixa.left() + kRecuo, caixa.top() + topo, caixa.width() - 2 * kRecuo,
                    caixa.height() - topo - 0.3),
             c_[q.campo], q.fonte, q.altura, q.alinhamento, q.linhas);
  }

  // The logo on the left when there is one; the name and address beside it.
  void emitente(const Quadro &q, const QRectF &caixa) {
    legenda(q.legenda, caixa);
    QRectF texto = caixa.adjusted(kRecuo, kAlturaLegenda + 1.5, -kRecuo, -1);
    if (!logo_.isEmpty()) {
      p_.imagemPng(QRectF(texto.topLeft(), QSizeF(kLadoLogo, kLadoLogo)), logo_);
      // setLeft keeps the right edge in place, so name and address get narrower and do not run
      // under the logo.
      texto.setLeft(texto.left() + kLadoLogo + 1.5);
    }
    // The box's font and height apply to the name alone. The address starts 9 mm down, below the 8
    // mm kept for the name, with its own fixed size.
    p_.texto(QRectF(texto.left(), texto.top(), texto.width(), 8), c_[Campo::EmitenteNome], q.fonte,
             q.altura, Qt::AlignHCenter, Linhas::Varias);
    p_.texto(QRectF(texto.left(), texto.top() + 9, texto.width(), texto.height() - 9),
             c_[Campo::EmitenteEndereco], Fonte::Helvetica, 2.1, Qt::AlignHCenter, Linhas::Varias);
  }

  // Places its texts at fixed offsets from the top of the box instead of using the box's caption,
  // field and font. The last one ends at 26.9 + 3.5 = 30.4 mm, so the header row must not get
  // lower than that.
  void identificacao(const QRectF &caixa) {
    const double x = caixa.left();
    const double w = caixa.width();
    const double y = caixa.top();
    const auto centrado = [&](double dy, double h, const QString &texto, Fonte fonte, double a) {
      p_.texto(QRectF(x + 0.5, y + dy, w - 1, h), texto, fonte, a, Qt::AlignHCenter,
               Linhas::Varias);
    };
    centrado(1, 5, QStringLiteral("DANFE"), Fonte::HelveticaNegrito, 4.5);
    centrado(6.2, 6, QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"),
             Fonte::Helvetica, 1.9);
    p_.texto(QRectF(x + 2, y + 12.5, w - 12, 6), QStringLiteral("0 - ENTRADA\n1 - SAÍDA"),
             Fonte::Helvetica, 2.1, Qt::AlignLeft, Linhas::Varias);
    // The square starts 8 mm from the right edge, and the text beside it ends 10 mm from it, so
    // they stay 2 mm apart.
    const QRectF tipo(x + w - 8, y + 12.3, 5.5, 5.5);
    p_.retangulo(tipo, kEspessura);
    p_.texto(tipo, c_[Campo::TipoNF], Fonte::HelveticaNegrito, 4,
             Qt::AlignHCenter | Qt::AlignVCenter, Linhas::Uma);
    centrado(19.5, 3.5, c_[Campo::Numero], Fonte::HelveticaNegrito, 2.8);
    centrado(23.2, 3.5, c_[Campo::Serie], Fonte::HelveticaNegrito, 2.8);
    centrado(26.9, 3.5, QStringLiteral("FOLHA %1/%2").arg(folha_).arg(folhas_),
             Fonte::HelveticaNegrito, 2.4);
  }

  // The key's CODE-128 bars over its formatted digits, then where to check the document.
  void chave(const Quadro &q, const QRectF &caixa) {
    // The 4 mm on each side keep the bars away from the box's lines, because the symbol's width
    // does not include its quiet zones.
    const QRectF barras = caixa.adjusted(4, 1.2, -4, 0);
    const SimboloLinear simbolo = codificarCode128(c_.chave);
    // Stretches the symbol over the available width. The 44 digits take 277 modules: start, 22
    // digit pairs and check at 11 each, plus 13 for the stop.
    const double modulo = barras.width() / simbolo.modulos;
    for (const BarraModulos &b : simbolo.barras)
      p_.barra(QRectF(barras.left() + b.inicio * modulo, barras.top(), b.largura * modulo,
                      kAlturaCodigoBarras));
    const double y = caixa.top() + kAlturaCodigoBarras + 2;
    p_.linha(QLineF(caixa.left(), y, caixa.right(), y), kEspessura);
    // The height of 0 does no harm, as legenda reads only the position and width of the box.
    legenda(q.legenda, QRectF(caixa.left(), y, caixa.width(), 0));
    p_.texto(QRectF(caixa.left() + kRecuo, y + kAlturaLegenda + 0.8, caixa.width() - 2 * kRecuo, 4),
             c_[Campo::Chave], q.fonte, q.altura, q.alinhamento, Linhas::Uma);
    const double yc = y + 7;
    p_.linha(QLineF(caixa.left(), yc, caixa.right(), yc), kEspessura);
    p_.texto(
        QRectF(caixa.left() + kRecuo, yc + 1, caixa.width() - 2 * kRecuo, caixa.bottom() - yc - 1),
        QStringLiteral("Consulta de autenticidade no portal nacional da NF-e "
                       "www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"),
        Fonte::Helvetica, 2.1, Qt::AlignHCenter, Linhas::Varias);
  }

  pdf::PaginaPdf &p_;
  const CamposDanfe &c_;
  const QByteArray &logo_;
  double largura_;
  double alturaUtil_;
  int folha_ = 1;
  int folhas_ = 1;
};

void desenhar(pdf::DocumentoPdf &documento, const CamposDanfe &campos, const QByteArray &logo) {
  documento.setTitulo(QStringLiteral("DANFE - NF-e ") + campos.chave);
  const pdf::Orientacao orientacao =
      campos.paisagem ? pdf::Orientacao::Paisagem : pdf::Orientacao::Retrato;
  // A4 is 210 by 297 mm, and landscape swaps the two. The margin is taken off on both sides.
  const double largura = (campos.paisagem ? 297 : 210) - 2 * kMargem;
  const double alturaUtil = (campos.paisagem ? 210 : 297) - 2 * kMargem;
  const int total = static_cast<int>(campos.itens.size());
  const Paginacao paginacao = paginar(total, alturaUtil);
  // Index of the first item not yet drawn, carried from page to page.
  std::size_t proximo = 0;
  for (int folha = 1; folha <= paginacao.paginas; ++folha) {
    pdf::PaginaPdf pdfPagina = documento.novaPaginaA4(orientacao, kMilimetros);
    Pagina pagina(pdfPagina, campos, logo, largura, alturaUtil);
    pagina.setFolha(folha, paginacao.paginas);
    double y = 0;
    if (folha == 1) {
      // The cutting line sits in the middle of the gap. Both halves together take the kCorte that
      // paginar counted.
      y = pagina.secao(kCanhoto, y) + kCorte / 2;
      pagina.corte(y);
      y += kCorte / 2;
    }
    y = pagina.secao(kCabecalho, y);
    const int capacidade = folha == 1 ? paginacao.primeira : paginacao.seguintes;
    // The last page takes what is left: 45 items with room for 10 and then 30 are split into 10,
    // 30 and 5.
    const auto quantos =
        static_cast<std::size_t>(std::min(capacidade, total - static_cast<int>(proximo)));
    if (folha == 1) {
      for (const Secao &s : kQuadrosPrimeiraPagina)
        y = pagina.secao(s, y);
      const double rodape = alturaSecao(kDadosAdicionais);
      pagina.itens(y, proximo, quantos, rodape);
      // Anchored to the foot of the page rather than placed after the items, in exactly the space
      // that the item table left free.
      pagina.secao(kDadosAdicionais, alturaUtil - rodape);
    } else {
      // Continuation pages have no additional data, so the table reaches the foot.
      pagina.itens(y, proximo, quantos, 0);
    }
    proximo += quantos;
  }
}

} // namespace

QByteArray danfePdf(const TNFe &nfe, const QByteArray &logoPng) {
  pdf::DocumentoPdf documento;
  // The fields are filled before desenhar runs, so a rejected document throws before a page
  // exists. The temporary lives until the call ends, which covers the references held by each
  // Pagina.
  desenhar(documento, preencherCamposDanfe(nfe), logoPng);
  return documento.conteudo();
}

void gravarDanfePdf(const TNFe &nfe, const QString &caminho, const QByteArray &logoPng) {
  pdf::DocumentoPdf documento;
  desenhar(documento, preencherCamposDanfe(nfe), logoPng);
  // Reached only once drawing has finished, so an exception before this leaves the path untouched.
  documento.gravar(caminho);
}

} // namespace tarvio::nfe_engine::danfe
