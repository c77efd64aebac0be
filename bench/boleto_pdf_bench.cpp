// Boleto PDF: one A4 page (receipt, compensation form and barcode) of a Bradesco title, alone
// in its file and as one page of a file of many, against the floor: a bare loop of libharu calls
// drawing the same page (every caption, value, rule and bar of the layout) into memory.
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/Interleaved2of5.h"
#include "boleto/engine/pdf/LayoutPadrao.h"
#include "boleto/engine/pdf/TBoletoPDF.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <hpdf.h>

using namespace tarvio::boleto;
using tarvio::base::Currency;
using tarvio::base::EncodeDate;

namespace {

// Times PDF output through the engine and through direct libharu calls. The engine runs fill a
// TMotorBoleto with one or 100 titles, lend it a TBoletoPDF by address and call GerarPDF in the
// loop, with index 0 for the single title and -1 for the whole list. The floor takes its geometry
// from the engine's own layout tables, draws the two bands one under the other, adds the bars and
// saves to a memory stream, so it touches no disk.
void preencherTitulo(TTitulo &t, int i);

void prepararBradesco(TMotorBoleto &motor, int titulos = 1) {
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  TCedente &c = motor.Cedente;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.setAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.setConta(QStringLiteral("98765"));
  c.ContaDigito = QStringLiteral("4");
  for (int i = 0; i < titulos; ++i)
    preencherTitulo(motor.CriarTituloNaLista(), i);
}

// Titles differ in one value, the number: i from 0 to 99 gives 12345 to 12444. All the rest is
// equal, so each page costs about the same to draw.
void preencherTitulo(TTitulo &t, int i) {
  t.setCarteira(QStringLiteral("09"));
  t.setNossoNumero(QString::number(12345 + i));
  t.setVencimento(EncodeDate(2025, 3, 20));
  t.setValorDocumento(Currency::fromInt(150));
  t.DataDocumento = EncodeDate(2025, 3, 1);
  t.NumeroDocumento = QStringLiteral("1234A");
  t.PercentualMulta = 2;
  t.ValorMoraJuros = 0.05;
  t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
  t.Sacado.CNPJCPF = QStringLiteral("111.444.777-35");
  t.Sacado.Logradouro = QStringLiteral("Rua das Acácias");
  t.Sacado.Numero = QStringLiteral("45");
  t.Sacado.Bairro = QStringLiteral("Centro");
  t.Sacado.CEP = QStringLiteral("01310100");
}

void BM_PaginaPdfDeUmBoleto(benchmark::State &state) {
  QTemporaryDir pasta;
  TMotorBoleto motor;
  prepararBradesco(motor);
  TBoletoPDF pdf;
  pdf.NomeArquivo = pasta.path() + QStringLiteral("/boleto");
  motor.setBoletoFC(&pdf);
  for (auto _ : state)
    benchmark::DoNotOptimize(motor.GerarPDF(0));
}
BENCHMARK(BM_PaginaPdfDeUmBoleto)->Unit(benchmark::kMillisecond);

// 100 titles in one file: the time per page is the time shown over 100.
void BM_ArquivoDeCemBoletos(benchmark::State &state) {
  QTemporaryDir pasta;
  TMotorBoleto motor;
  prepararBradesco(motor, 100);
  TBoletoPDF pdf;
  pdf.NomeArquivo = pasta.path() + QStringLiteral("/carne.pdf");
  motor.setBoletoFC(&pdf);
  for (auto _ : state)
    benchmark::DoNotOptimize(motor.GerarPDF(-1));
  // Each turn draws 100 pages, and kIsRate divides the total by the measured time: 10 turns in 0.5
  // s show as 2000 pages per second.
  state.counters["paginas/s"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArquivoDeCemBoletos)->Unit(benchmark::kMillisecond);

void pisoBanda(HPDF_Page pagina, HPDF_Font fonte, const layout::Banda &banda, double topo) {
  const double h = HPDF_Page_GetHeight(pagina);
  const auto px = [](double v) { return static_cast<HPDF_REAL>(v * 0.75); };
  // The layout counts down from the top of its band, while PDF counts up from the foot of the
  // page, so y is flipped. One layout unit is 0.75 point: with topo 0, v = 100 lands 75 points
  // below the top edge.
  const auto py = [&](double v) { return static_cast<HPDF_REAL>(h - (topo + v) * 0.75); };
  HPDF_Page_BeginText(pagina);
  for (const layout::Legenda &l : banda.legendas) {
    HPDF_Page_SetFontAndSize(pagina, fonte, px(l.altura));
    // The text height is added because TextOut places the baseline, not the top of the letters.
    HPDF_Page_TextOut(pagina, px(l.x), py(l.y + l.altura),
                      l.texto.toString().toLatin1().constData());
  }
  for (const layout::CaixaValor &v : banda.valores) {
    HPDF_Page_SetFontAndSize(pagina, fonte, px(v.altura));
    // A fixed text of 17 characters stands for every value, so the floor spends nothing on
    // formatting.
    HPDF_Page_TextOut(pagina, px(v.caixa.left()), py(v.caixa.top() + v.altura),
                      "0123456789 ABCDEF");
  }
  // The text object has to be closed before the rules, since libharu refuses path calls while text
  // is open.
  HPDF_Page_EndText(pagina);
  HPDF_Page_SetLineWidth(pagina, 0.75);
  for (const layout::Regua &r : banda.reguas) {
    HPDF_Page_MoveTo(pagina, px(r.linha.x1()), py(r.linha.y1()));
    HPDF_Page_LineTo(pagina, px(r.linha.x2()), py(r.linha.y2()));
    HPDF_Page_Stroke(pagina);
  }
}

void BM_PisoLibharu(benchmark::State &state) {
  const QString codigo = QStringLiteral("23791102600000150001234090000001234500987650");
  for (auto _ : state) {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Page pagina = HPDF_AddPage(doc);
    HPDF_Page_SetSize(pagina, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    HPDF_Font fonte = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
    pisoBanda(pagina, fonte, layout::kReciboPagador, 0);
    // The second band starts where the receipt ends, so its offset is the receipt's height.
    pisoBanda(pagina, fonte, layout::kFichaCompensacao, layout::kReciboPagador.altura);
    double x = 20;
    bool barra = true;
    // Widths alternate between bar and gap, starting with a bar. A gap draws nothing but still
    // moves x. The rectangles gather in one path, which the single Fill after the loop paints.
    for (const int largura : codificarInterleaved2of5(codigo)) {
      if (barra)
        HPDF_Page_Rectangle(pagina, static_cast<HPDF_REAL>(x), 200, largura * 0.72f, 40);
      x += largura * 0.72;
      barra = !barra;
    }
    HPDF_Page_Fill(pagina);
    // The stream belongs to the document, so its size must be read before HPDF_Free.
    HPDF_SaveToStream(doc);
    benchmark::DoNotOptimize(HPDF_GetStreamSize(doc));
    HPDF_Free(doc);
  }
}
BENCHMARK(BM_PisoLibharu)->Unit(benchmark::kMillisecond);

} // namespace
