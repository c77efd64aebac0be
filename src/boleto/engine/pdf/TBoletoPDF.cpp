/*
 * Renders the chosen titles as one PDF: Imprimir checks the request and turns each title into a
 * CamposBoleto of finished texts, then gravar draws one page from each and saves the document.
 * Positions come from the layout's constant tables; the drawing functions add the texts and skip
 * what is hidden or empty. They share the canvas, whose band top desenharPagina must set before
 * each band, because the coordinates count from it.
 */
#include "boleto/engine/pdf/TBoletoPDF.h"

#include "base/Exception.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/CamposBoleto.h"
#include "boleto/engine/pdf/Interleaved2of5.h"
#include "boleto/engine/pdf/LayoutPadrao.h"
#include "boleto/engine/pdf/PdfCanvas.h"
#include "platform/DataRoot.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/PaginaPdf.h"

#include <numeric>

namespace tarvio::boleto {

namespace {

using base::Exception;
namespace pdf = platform::pdf;

// At 72 points and 96 units to the inch, one unit is 0.75 point.
constexpr double kPontosPorUnidade = pdf::kPontosPorPolegada / layout::kUnidadesPorPolegada;

bool visivel(layout::Visivel v, const CamposBoleto &campos) {
  switch (v) {
  case layout::Visivel::Sempre:
    return true;
  case layout::Visivel::ComCIP:
    return campos.mostrarCIP;
  case layout::Visivel::ComOrientacoes:
    return campos.mostrarOrientacoes;
  }
  // Reached only by a value outside the cases above, which is drawn rather than hidden.
  return true;
}

void desenharBanda(PdfCanvas &canvas, const layout::Banda &banda, const CamposBoleto &campos) {
  if (!campos.logo.isEmpty())
    canvas.imagem(banda.logo, campos.logo);
  for (const layout::Legenda &l : banda.legendas) {
    if (visivel(l.visivel, campos))
      canvas.texto(QRectF(l.x, l.y, l.largura, l.altura), l.texto.toString(),
                   layout::Fonte::Helvetica, l.altura, l.alinhamento, layout::Linhas::Uma);
  }
  for (const layout::CaixaValor &v : banda.valores) {
    const QString &texto = campos[v.campo];
    if (!texto.isEmpty() && visivel(v.visivel, campos))
      canvas.texto(v.caixa, texto, v.fonte, v.altura, v.alinhamento, v.linhas);
  }
  for (const layout::Regua &r : banda.reguas) {
    if (visivel(r.visivel, campos))
      canvas.linha(r.linha);
  }
}

void desenharCodigoBarras(PdfCanvas &canvas, const QString &codigo) {
  const QRectF caixa = layout::kCodigoBarras;
  double x = caixa.left() + layout::kMargemCodigoBarras;
  // The widths alternate bar and space, starting with a bar, so x must also advance over the
  // spaces that draw nothing. Widths 1, 1, 3 give a bar of one module at offset 0 and a bar of
  // three modules at offset 2.
  bool barra = true;
  for (const int largura : codificarInterleaved2of5(codigo)) {
    const double w = largura * layout::kModuloCodigoBarras;
    if (barra)
      canvas.barra(QRectF(x, caixa.top(), w, caixa.height()));
    x += w;
    barra = !barra;
  }
}

void desenharPagina(PdfCanvas &canvas, const CamposBoleto &campos) {
  canvas.setTopoBanda(0);
  desenharBanda(canvas, layout::kReciboPagador, campos);
  // The cut line and scissors are drawn while the band top is still 0, so they are placed from the
  // top of the page drawing. The barcode comes after the second setTopoBanda because its box is
  // relative to the compensation form.
  canvas.linha(layout::kLinhaCorte, pdf::Tracado::Pontilhado);
  canvas.tesoura(layout::kTesoura);
  canvas.setTopoBanda(layout::kReciboPagador.altura);
  desenharBanda(canvas, layout::kFichaCompensacao, campos);
  desenharCodigoBarras(canvas, campos.codigoBarras);
}

// The report title, which the PDF carries as its document title.
QString tituloRelatorio(const TMotorBoleto &motor) {
  // Agency 1234-5 and account 678-9 end the title with " Ag:1234-5 Conta:678-9"; the hyphens stay
  // even when a check digit is empty.
  const TCedente &c = motor.Cedente;
  return QStringLiteral("Boleto - ") + motor.Banco.Nome() + QStringLiteral(" Ag:") + c.Agencia() +
         QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" Conta:") + c.Conta() +
         QLatin1Char('-') + c.ContaDigito;
}

} // namespace

// Only what this system asks for is drawn: the standard layout, as a PDF, without a password.
// Anything else is refused rather than written in a form that was not asked for.
void TBoletoPDF::checarImpressao() const {
  // This test must come first: the next ones, and later indicesImpressos and gravar, dereference
  // MotorBoleto without checking it.
  if (MotorBoleto == nullptr)
    throw Exception(QStringLiteral("Componente não está associado a MotorBoleto"));
  if (MotorBoleto->ListadeBoletos.Count() == 0)
    throw Exception(QStringLiteral("Lista de Boletos está vazia"));
  if (IndiceImprimirIndividual >= MotorBoleto->ListadeBoletos.Count())
    throw Exception(QStringLiteral("Nenhum Título encontrado na Lista de Boletos"));
  if (NomeArquivo.isEmpty())
    throw Exception(QStringLiteral("NomeArquivo não especificado"));
  if (Filtro != TFiltro::fiPDF)
    throw Exception(QStringLiteral("O boleto só pode ser gerado em PDF"));
  if (LayOut != TBoletoLayOut::lPadrao)
    throw Exception(
        QStringLiteral("Layout de boleto não suportado: %1").arg(static_cast<int>(LayOut)));
  if (!PdfSenha.isEmpty())
    throw Exception(QStringLiteral("PDF com senha não suportado"));
}

std::vector<int> TBoletoPDF::indicesImpressos() const {
  // A negative index selects the whole list in its own order, so 3 titles give 0, 1, 2. The upper
  // bound was already checked by checarImpressao.
  if (IndiceImprimirIndividual >= 0)
    return {IndiceImprimirIndividual};
  std::vector<int> indices(MotorBoleto->ListadeBoletos.Count());
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

void TBoletoPDF::Imprimir() {
  checarImpressao();
  std::vector<CamposBoleto> paginas;
  for (const int indice : indicesImpressos())
    paginas.push_back(preencherCamposBoleto(*this, MotorBoleto->ListadeBoletos[indice]));
  gravar(platform::mapPath(NomeArquivo), paginas);
}

// No progress is shown whatever MostrarProgresso says: the renderer runs without a window. The
// margins move the page's drawing from the sheet's top-left corner.
void TBoletoPDF::gravar(const QString &caminho, const std::vector<CamposBoleto> &paginas) const {
  pdf::DocumentoPdf documento;
  documento.setTitulo(tituloRelatorio(*MotorBoleto));
  // The scale turns canvas units into points, while the origin is already in points: a left margin
  // of 10 mm moves the drawing about 28.3 points.
  const pdf::Sistema sistema{kPontosPorUnidade,
                             QPointF(MargemEsquerda, MargemSuperior) * pdf::kPontosPorMilimetro};
  for (const CamposBoleto &campos : paginas) {
    pdf::PaginaPdf pagina = documento.novaPaginaA4(pdf::Orientacao::Retrato, sistema);
    // The canvas keeps a reference to this page, so it must not outlive the loop pass.
    PdfCanvas canvas(pagina);
    desenharPagina(canvas, campos);
  }
  documento.gravar(caminho);
}

} // namespace tarvio::boleto
