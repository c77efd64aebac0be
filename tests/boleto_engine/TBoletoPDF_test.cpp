/*
 * Generates boleto PDFs through the engine and checks what other programs read back from them:
 * texts, word positions, images, pixels and the decoded barcode. The fixture connects a TBoletoPDF
 * to the engine; a test adds titles, changes the renderer's public settings and calls GerarPDF,
 * which returns the path of the file. Positions are in units of 1/96 inch from the page's top-left
 * corner, and the helpers convert them to points or pixels. Expected barcodes and digitable lines
 * come from the engine, so those comparisons test the drawing rather than the calculation. The
 * last test runs the support utility as a separate process.
 */
#include "boleto/engine/pdf/TBoletoPDF.h"

#include "BoletoTestSetup.h"
#include "PdfTools.h"
#include "TempDir.h"
#include "boleto/engine/BankTable.h"
#include "boleto/engine/TBancoClass.h"
#include "platform/Clock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

// The pages are read back by independent tools: poppler's pdftotext, pdfinfo, pdfimages and
// pdftoppm, and zbar's decoder for the barcode.
namespace {

using tarvio::testing::infoPdf;
using tarvio::testing::textoPdf;
QString executar(const QString &programa, const QStringList &argumentos) {
  return tarvio::testing::executarFerramenta(programa, argumentos);
}

// Runs of blanks as one, for the texts whose spacing -layout rebuilds from the positions.
QString simplificado(const QString &texto) { return texto.simplified(); }

int imagensPdf(const QString &pdf) {
  // Two header lines, then one line per image.
  const QString lista = executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // With no images the two header lines give 0. If the tool prints nothing, splitting the empty
  // text still yields one element, and the lower bound turns 1 - 2 into 0.
  return std::max(0, static_cast<int>(lista.trimmed().split(QLatin1Char('\n')).size()) - 2);
}

// A unit is 1/96 inch and a PDF point 1/72 inch, so a unit is 0.75 point.
constexpr double kPontosPorUnidade = 72.0 / 96.0;
constexpr int kDpi = 300;
// 3.125 pixels per unit at 300 dpi.
constexpr double kPixelPorUnidade = kDpi / 96.0;

// The page, or the part of it given in units, as an image at kDpi.
QString renderizarPng(const QString &pdf, const QRectF &parte = QRectF()) {
  // With -singlefile the tool writes just one page, the first, and adds only ".png" to this base
  // name. Another rendering of the same PDF overwrites the image.
  const QString base = pdf + QStringLiteral("-pagina");
  QStringList argumentos = {QStringLiteral("-r"), QString::number(kDpi),
                            QStringLiteral("-singlefile"), QStringLiteral("-png")};
  if (!parte.isNull()) {
    // pdftoppm takes the crop in pixels at the chosen resolution, so position and size are scaled
    // first: a width of 480 units becomes 1500 pixels.
    const QRect p =
        QRectF(parte.topLeft() * kPixelPorUnidade, parte.size() * kPixelPorUnidade).toRect();
    argumentos << QStringLiteral("-x") << QString::number(p.x()) << QStringLiteral("-y")
               << QString::number(p.y()) << QStringLiteral("-W") << QString::number(p.width())
               << QStringLiteral("-H") << QString::number(p.height());
  }
  executar(QStringLiteral("pdftoppm"), argumentos << pdf << base);
  return base + QStringLiteral(".png");
}

QImage renderizar(const QString &pdf) { return QImage(renderizarPng(pdf)); }

// Only the strip of the form that holds the barcode, with its quiet zones.
QString decodificarCodigoBarras(const QString &pdf) {
  // The form starts 425 units down the page and the strip 330 units below that. In a file of
  // several pages only the first one is decoded, because that is the one rendered.
  const QString imagem = renderizarPng(pdf, QRectF(0, 425 + 330, 480, 100));
  // All symbologies are switched off and then interleaved 2 of 5 alone is switched on, so the
  // order of the two options matters. The raw mode prints the digits without a type prefix, and
  // trimming removes the line end.
  return executar(QStringLiteral("zbarimg"),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                   QStringLiteral("-Si25.enable"), imagem})
      .trimmed();
}

// Whether the pixel at a page position (units from the page's top-left corner) is dark.
bool escuro(const QImage &pagina, double x, double y) {
  // The coordinates are cut down to a whole pixel: x = 96.5 gives 301.56 and reads column 301. The
  // point has to lie inside the image.
  return qGray(pagina.pixel(static_cast<int>(x * kPixelPorUnidade),
                            static_cast<int>(y * kPixelPorUnidade))) < 128;
}

struct Palavra {
  QString texto;
  QRectF caixa; // units from the page's top-left corner
};

QList<Palavra> palavras(const QString &pdf) {
  const QString html =
      executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // The text group is taken as written in the XHTML, so a word containing an ampersand would come
  // back as its entity. The results carry no page number: words of several pages end up in one
  // list.
  static const QRegularExpression re(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  QList<Palavra> lista;
  for (const QRegularExpressionMatch &m : re.globalMatch(html)) {
    const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
    // The tool reports points, and dividing by 0.75 gives units: 75 points are 100 units.
    lista.append({m.captured(5), QRectF(a / kPontosPorUnidade, b / kPontosPorUnidade)});
  }
  return lista;
}

// Matches whole words only: "Pagador" does not find "Pagador:". The boxes keep the order of the
// list, and the position test counts on the receipt's box coming before the form's.
QList<QRectF> caixasDe(const QList<Palavra> &lista, const QString &texto) {
  QList<QRectF> caixas;
  for (const Palavra &p : lista)
    if (p.texto == texto)
      caixas.append(p.caixa);
  return caixas;
}

class TBoletoPDFTest : public BancoTest {
protected:
  TBoletoPDFTest() : BancoTest(TTipoCobranca::cobBradesco, QTime(9, 0)) {
    TCedente &c = motor.Cedente;
    c.Logradouro = QStringLiteral("Rua do Comércio");
    c.NumeroRes = QStringLiteral("100");
    c.Complemento = QStringLiteral("Sala 2");
    c.Bairro = QStringLiteral("Centro");
    c.Cidade = QStringLiteral("Campinas");
    c.UF = QStringLiteral("SP");
    c.CEP = QStringLiteral("13010000");
    c.Telefone = QStringLiteral("(19) 3232-1000");
    // The folder is only named here, not created, so pages have no logo until a test supplies one.
    pdf.DirLogo = root.path() + QStringLiteral("/logos/");
    // Has no extension. For a single title the renderer adds the document's number and ".pdf", as
    // in "boleto_101.pdf".
    pdf.NomeArquivo = root.path() + QStringLiteral("/boleto");
    // The engine works with this very object afterwards, so settings a test changes on pdf take
    // effect at the next GerarPDF.
    motor.setBoletoFC(&pdf);
  }

  TTitulo &titulo(const QString &nossoNumero, tarvio::base::Currency valor) {
    TTitulo &t =
        novoTitulo(motor, QStringLiteral("09"), nossoNumero, EncodeDate(2025, 3, 20), valor);
    // The title is already in the list when it is counted, so the first one is "NF 101". Clearing
    // the list starts the numbering at 101 again.
    t.NumeroDocumento = QStringLiteral("NF %1").arg(motor.ListadeBoletos.Count() + 100);
    return t;
  }

  // Uses the bank selected at the moment of the call, so it matches a page only if the bank has
  // not changed since the page was drawn.
  QString barras(int indice) {
    return motor.Banco.MontarCodigoBarras(motor.ListadeBoletos[indice]);
  }

  TBoletoPDF pdf;
};

} // namespace

TEST_F(TBoletoPDFTest, BradescoPageCarriesEveryValueOnReceiptAndForm) {
  // The number 2 in wallet 09 is expected as "09/00000000002-P". With weights 2 to 7 from the
  // right, the 2 adds 4 and the 9, in twelfth place, adds 9 x 7 = 63. The sum 67 leaves 1 by 11,
  // which Bradesco writes as P.
  TTitulo &t = titulo(QStringLiteral("2"), Currency::fromText(QStringLiteral("1234.56")));
  t.Mensagem << QStringLiteral("Não receber após 30 dias");
  t.PercentualMulta = 2;
  t.DataProcessamento = tarvio::base::kZeroDate; // printed as today
  // The clock has to be set before the page is drawn; the expected "12/03/2025" comes from it.
  relogio.set(QDateTime(QDate(2025, 3, 12), QTime(8, 0)));
  const QString arquivo = motor.GerarPDF(0);
  EXPECT_EQ(arquivo, root.path() + QStringLiteral("/boleto_101.pdf"));
  // Blanks are collapsed first because the expected texts have single blanks, while the extracted
  // ones have as many as the layout needs.
  const QString simples = simplificado(textoPdf(arquivo));
  const QString linha = motor.Banco.MontarLinhaDigitavel(barras(0), t);

  for (const char *legenda :
       {"Recibo do Pagador", "Local de Pagamento", "Agência / Código Beneficiário",
        "Numero do Documento", "Especie Doc.", "Data do Processamento", "Nosso Número",
        "( = ) Valor do Documento", "Instruções (Texto de responsabilidade do beneficiário.)",
        "( - ) Outras Deducoes / Abatimento", "( + ) Mora / Multa / Juros",
        "Pagador:", "Código de Baixa", "Autenticação Mecânica", "Número do Documento",
        "Espécie Moeda", "Autenticação Mecânica - Ficha de Compensação", "Final:"})
    EXPECT_TRUE(simples.contains(QString::fromUtf8(legenda))) << legenda;

  // Each value shows on the receipt and again on the form.
  const QStringList emAmbas = {
      QStringLiteral("237-2"),
      motor.Banco.LocalPagamento(),
      QStringLiteral("Comércio Tarvio Ltda - CNPJ: 11222333000181"),
      QStringLiteral(
          "Rua do Comércio,100 Sala 2 Centro, Campinas/SP 13010000 Fone: (19) 3232-1000"),
      QStringLiteral("20/03/2025"),
      QStringLiteral("1234-5/0098765-4"),
      QStringLiteral("01/03/2025"),
      QStringLiteral("NF 101"),
      QStringLiteral("12/03/2025"),
      QStringLiteral("09/00000000002-P"),
      QStringLiteral("1.234,56"),
      QStringLiteral("Não receber após 30 dias"),
      QStringLiteral("Cobrar multa de 2,00% para pagamento após o vencimento."),
      QStringLiteral("José da Conceição"),
      QStringLiteral("Rua das Acácias 45 - Centro, São Paulo / SP - 01310100"),
      QStringLiteral("111.444.777-35"),
  };
  for (const QString &valor : emAmbas)
    EXPECT_EQ(simples.count(valor), 2) << valor.toStdString();
  // The digitable line belongs to the form alone, so it appears once.
  EXPECT_EQ(simples.count(linha), 1) << linha.toStdString();
  // The blanks keep these short texts from matching inside longer words, and the lower bound
  // allows them to occur elsewhere on the page.
  EXPECT_GE(simples.count(QStringLiteral(" DM ")), 2);
  EXPECT_GE(simples.count(QStringLiteral(" R$ ")), 2);
  EXPECT_EQ(infoPdf(arquivo, QStringLiteral("Title")),
            "Boleto - BRADESCO Ag:1234-5 Conta:0098765-4");
  EXPECT_EQ(infoPdf(arquivo, QStringLiteral("Pages")), "1");
  EXPECT_TRUE(infoPdf(arquivo, QStringLiteral("Page size")).endsWith("(A4)"));
}

// The second title has amount zero and a number that fills all 11 digits, so the free field and
// the amount field are both tried at an extreme.
TEST_F(TBoletoPDFTest, BarcodeDecodesToTheEngineBarcode) {
  titulo(QStringLiteral("2"), Currency::fromText(QStringLiteral("150")));
  titulo(QStringLiteral("98765432101"), Currency());
  for (int i = 0; i < 2; ++i) {
    const QString codigo = barras(i);
    const QString arquivo = motor.GerarPDF(i);
    EXPECT_EQ(decodificarCodigoBarras(arquivo), codigo) << i;
  }
  EXPECT_EQ(barras(1).mid(9, 10), "0000000000"); // amount 0 still fills the amount field
}

TEST_F(TBoletoPDFTest, AmountZeroLeavesTheAmountBoxesEmpty) {
  titulo(QStringLiteral("3"), Currency());
  // Nothing in the right column between "Valor do Documento" and "Desconto", on either band.
  for (const Palavra &p : palavras(motor.GerarPDF(0))) {
    // A word counts only if it starts right of 571 and lies wholly within one of two bands: 142 to
    // 160 on the receipt, or 578 to 598 on the form. Captions above and below the amount stay
    // outside the bands and are allowed.
    const QRectF &u = p.caixa;
    const bool colunaDireita = u.left() > 571;
    const bool faixaRecibo = u.top() > 142 && u.bottom() < 160;
    const bool faixaFicha = u.top() > 425 + 153 && u.bottom() < 425 + 173;
    EXPECT_FALSE(colunaDireita && (faixaRecibo || faixaFicha)) << p.texto.toStdString();
  }
}

// The payer's number comes out punctuated whether it was given as bare digits or already
// formatted. An empty currency prints as R$, and blanks around a given one are dropped.
TEST_F(TBoletoPDFTest, PayerNumberAndCurrencyFormats) {
  struct Case {
    const char *cnpjcpf, *especieMod, *numero, *especie;
  } cases[] = {
      {"11144477735", "", "111.444.777-35", "R$"},
      {"11.222.333/0001-81", "  BRL ", "11.222.333/0001-81", "BRL"},
  };
  for (const Case &c : cases) {
    // Without clearing, GerarPDF(0) would draw the title of the previous case again.
    motor.ListadeBoletos.Clear();
    TTitulo &t = titulo(QStringLiteral("4"), Currency::fromInt(10));
    t.Sacado.CNPJCPF = QString::fromLatin1(c.cnpjcpf);
    t.EspecieMod = QString::fromLatin1(c.especieMod);
    const QString simples = simplificado(textoPdf(motor.GerarPDF(0)));
    EXPECT_EQ(simples.count(QString::fromLatin1(c.numero)), 2) << c.numero;
    EXPECT_EQ(simples.count(QLatin1Char(' ') + QString::fromLatin1(c.especie) + QLatin1Char(' ')),
              2)
        << c.especie;
  }
}

// Whether a word's capitals start at the top of its box: below the box's top edge, by less than
// a quarter of the character height (poppler's word box starts at the font's cap height).
::testing::AssertionResult noTopo(const QRectF &palavra, double topoCaixa, double altura) {
  // For a box at 12 with height 30 the word may start from 12 to 19.5, both ends included. The
  // failure message carries the measured values, which a plain boolean would not show.
  if (palavra.top() >= topoCaixa && palavra.top() <= topoCaixa + altura / 4)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "word top " << palavra.top() << ", box top " << topoCaixa << ", height " << altura;
}

// Positions read back in units from the page's top-left corner: centred, right-aligned and
// left-aligned values sit where their boxes are, the form starts 425 units down, and the
// margins move the whole page.
TEST_F(TBoletoPDFTest, ValuesSitInTheirBoxes) {
  titulo(QStringLiteral("2"), Currency::fromInt(150));
  const QString linha = motor.Banco.MontarLinhaDigitavel(barras(0), motor.ListadeBoletos[0]);
  for (const double margem : {0.0, 10.0}) {
    pdf.MargemEsquerda = margem;
    pdf.MargemSuperior = margem;
    // The margins are in millimetres: 10 mm are 37.8 units, and every expected position moves by
    // that amount in both directions.
    const double d = margem * 96 / 25.4;
    const QList<Palavra> lista = palavras(motor.GerarPDF(0));
    const QList<QRectF> banco = caixasDe(lista, QStringLiteral("237-2"));
    ASSERT_EQ(banco.size(), 2);
    // A centred value is checked by its middle: left edge 184 plus half of the width 102 gives 235
    // on the receipt, and 186 + 40 = 226 on the form.
    EXPECT_NEAR(banco[0].center().x(), d + 184 + 102 / 2.0, 1);
    EXPECT_NEAR(banco[1].center().x(), d + 186 + 80 / 2.0, 1);
    EXPECT_TRUE(noTopo(banco[0], d + 12, 30));
    EXPECT_TRUE(noTopo(banco[1], d + 425 + 18, 30));
    const QList<QRectF> vencimento = caixasDe(lista, QStringLiteral("20/03/2025"));
    ASSERT_EQ(vencimento.size(), 2);
    // A right-aligned value is checked by its right edge, left plus width: 747 on the receipt and
    // 746 on the form.
    EXPECT_NEAR(vencimento[0].right(), d + 575 + 172, 1);
    EXPECT_NEAR(vencimento[1].right(), d + 574 + 172, 1);
    // The first field has a dot but no blank, so the tool reports it as a single word. The full
    // line would be split into five.
    const QList<QRectF> campo1 = caixasDe(lista, linha.section(QLatin1Char(' '), 0, 0));
    ASSERT_EQ(campo1.size(), 1);
    EXPECT_NEAR(campo1[0].left(), d + 270, 1);
    EXPECT_TRUE(noTopo(campo1[0], d + 425 + 30, 17));
    const QList<QRectF> recibo = caixasDe(lista, QStringLiteral("Pagador"));
    ASSERT_FALSE(recibo.isEmpty());
    EXPECT_NEAR(recibo[0].right(), d + 289 + 465, 1); // "Recibo do Pagador", right-aligned
  }
}

TEST_F(TBoletoPDFTest, OnePagePerTitleOrTheOneAsked) {
  for (const char *nn : {"1", "2", "3"})
    titulo(QString::fromLatin1(nn), Currency::fromInt(10));
  pdf.NomeArquivo = root.path() + QStringLiteral("/carne.pdf");
  // Index -1 asks for all titles in one file, which keeps the given name with no number added.
  const QString todos = motor.GerarPDF(-1);
  EXPECT_EQ(todos, root.path() + QStringLiteral("/carne.pdf"));
  EXPECT_EQ(infoPdf(todos, QStringLiteral("Pages")), "3");
  // pdftotext ends each page with a form feed, so the split would leave an empty part after the
  // last page if empty parts were kept.
  const QStringList paginas = textoPdf(todos).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(paginas.size(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("NF %1").arg(101 + i))) << i;

  const QString um = motor.GerarPDF(1);
  // The number goes before the extension already in the name instead of after it.
  EXPECT_EQ(um, root.path() + QStringLiteral("/carne_102.pdf"));
  EXPECT_EQ(infoPdf(um, QStringLiteral("Pages")), "1");
  EXPECT_TRUE(textoPdf(um).contains(QStringLiteral("NF 102")));
  EXPECT_EQ(decodificarCodigoBarras(um), barras(1));
}

// The CIP box (caption, value and its separator) is Bradesco's alone; the separator beside
// the bank notices shows only when the bank has notices.
TEST_F(TBoletoPDFTest, CipBoxAndNoticeSeparatorFollowTheBank) {
  const double formaY = 425 + 160; // between the CIP separator's ends
  const double avisoY = 380;
  // CIP is set on Banco rather than on the layout, and the second half does not clear it. The
  // missing box there is therefore checked with the value having been supplied.
  motor.Banco.CIP = QStringLiteral("Q7Z");
  titulo(QStringLiteral("2"), Currency::fromInt(10));
  QString arquivo = motor.GerarPDF(0);
  QString simples = simplificado(textoPdf(arquivo));
  EXPECT_TRUE(simples.contains(QStringLiteral(" CIP ")));
  EXPECT_TRUE(simples.contains(QStringLiteral(" Q7Z ")));
  QImage pagina = renderizar(arquivo);
  // The coordinates hit the separator line itself, so a dark pixel means it was drawn.
  EXPECT_TRUE(escuro(pagina, 96.5, formaY));
  EXPECT_FALSE(escuro(pagina, 487, avisoY));

  // Another bank draws no CIP box.
  motor.ListadeBoletos.Clear();
  motor.Banco.setTipoCobranca(TTipoCobranca::cobItau);
  // Has to follow setTipoCobranca, which replaces the layout object: notices put on the former one
  // would be lost.
  motor.Banco.BancoClass().OrientacoesBanco = QStringList{QStringLiteral("Aviso do banco")};
  // This argument is the title's own number; the helper still gives it wallet 09.
  titulo(QStringLiteral("109"), Currency::fromInt(10));
  arquivo = motor.GerarPDF(0);
  simples = simplificado(textoPdf(arquivo));
  EXPECT_FALSE(simples.contains(QStringLiteral("CIP")));
  EXPECT_FALSE(simples.contains(QStringLiteral("Q7Z")));
  EXPECT_EQ(simples.count(QStringLiteral("Aviso do banco")), 1); // the receipt's notice box
  pagina = renderizar(arquivo);
  EXPECT_FALSE(escuro(pagina, 96.5, formaY));
  EXPECT_TRUE(escuro(pagina, 487, avisoY));
}

TEST_F(TBoletoPDFTest, BankLogoFromTheHookOrTheFileWhenThereIsOne) {
  titulo(QStringLiteral("2"), Currency::fromInt(10));
  // The count is 0 although the page has a barcode, so the barcode is not stored as an image and
  // does not disturb the counts below.
  EXPECT_EQ(imagensPdf(motor.GerarPDF(0)), 0); // no logo file: the area stays blank

  QImage logo(180, 40, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  // QImage::save does not create folders, so the logo folder must exist first.
  QDir().mkpath(pdf.DirLogo);
  // The file is looked up by the bank's number, 237 for Bradesco.
  ASSERT_TRUE(logo.save(pdf.DirLogo + QStringLiteral("237.png")));
  const QString arquivo = motor.GerarPDF(0);
  EXPECT_EQ(imagensPdf(arquivo), 2); // receipt and form
  // The point lies in the receipt's logo area. Dark blue has a grey value of about 20, well under
  // the limit of 128.
  EXPECT_TRUE(escuro(renderizar(arquivo), 90, 20));

  int pedido = 0;
  // The hook receives the bank's number and fills the byte array with a PNG. It captures a local
  // variable by reference, so it must not run after this test has returned.
  pdf.OnObterLogo = [&pedido](QByteArray &png, int numeroBanco) {
    pedido = numeroBanco;
    QImage imagem(10, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
  };
  // The logo file is still in the folder, yet the count stays at 2: the hook's image is not drawn
  // in addition to the file's.
  EXPECT_EQ(imagensPdf(motor.GerarPDF(0)), 2);
  EXPECT_EQ(pedido, 237);

  // The page draws PNG logos only: a bitmap is left out rather than failing the boleto.
  pdf.OnObterLogo = nullptr;
  // With the PNG gone and the hook cleared, the bitmap is the only logo left to find.
  QFile::remove(pdf.DirLogo + QStringLiteral("237.png"));
  ASSERT_TRUE(logo.save(pdf.DirLogo + QStringLiteral("237.bmp")));
  EXPECT_EQ(imagensPdf(motor.GerarPDF(0)), 0);
}

TEST_F(TBoletoPDFTest, RefusesWhatItCannotWriteAndKeepsThePreviousFile) {
  titulo(QStringLiteral("2"), Currency::fromInt(10));
  const QString arquivo = motor.GerarPDF(0);
  // The bytes are kept in memory so that the end of the test can tell whether any refused call
  // touched the file.
  const QByteArray anterior = [&] {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();

  // The parent folders do not exist, so the write fails, and the message names the complete path
  // including the number added to it.
  pdf.NomeArquivo = root.path() + QStringLiteral("/sem/pasta/boleto");
  EXPECT_EQ(mensagemErro([&] { motor.GerarPDF(0); }),
            "Erro ao gravar o arquivo PDF: " + root.path() + "/sem/pasta/boleto_101.pdf");

  // The name points back at the existing file, so a refusal that came only after writing had begun
  // would show in the final comparison.
  pdf.NomeArquivo = arquivo;
  pdf.Filtro = TFiltro::fiNenhum;
  EXPECT_EQ(mensagemErro([&] { pdf.Imprimir(); }), "O boleto só pode ser gerado em PDF");
  // Each setting is put back before the next is tried, so each message comes from one cause alone.
  pdf.Filtro = TFiltro::fiPDF;
  pdf.LayOut = TBoletoLayOut::lCarne;
  // The message shows the layout's numeric value, 1 for lCarne.
  EXPECT_EQ(mensagemErro([&] { pdf.Imprimir(); }), "Layout de boleto não suportado: 1");
  pdf.LayOut = TBoletoLayOut::lPadrao;
  pdf.PdfSenha = QStringLiteral("segredo");
  EXPECT_EQ(mensagemErro([&] { pdf.Imprimir(); }), "PDF com senha não suportado");

  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), anterior);
}

// One title of each of the other banks: the page reads back with its bank number, digitable
// line and no CIP box, and its barcode decodes to the engine's.
TEST_F(TBoletoPDFTest, EveryOtherBankPrintsAReadablePage) {
  struct Case {
    int codigo;
    const char *layout, *carteira, *nossoNumero, *numeroBanco;
  } cases[] = {
      {1, "", "17", "123", "001-9"},        {33, "", "101", "123", "033-7"},
      {104, "SIGCB", "RG", "123", "104-0"}, {104, "SICOB", "CR", "123", "104-0"},
      {341, "", "109", "123", "341-7"},     {748, "", "1", "1", "748-X"},
      {756, "", "1", "123", "756-0"},
  };
  for (const Case &c : cases) {
    // The trace shows just the bank code, so the two cases of 104 look alike in a failure.
    SCOPED_TRACE(c.codigo);
    motor.ListadeBoletos.Clear();
    // The optional is dereferenced unchecked, so each row needs a code and layout that the bank
    // table knows. Code 104 therefore has its layout text.
    motor.Banco.setTipoCobranca(*tipoCobrancaDoBanco(c.codigo, QString::fromLatin1(c.layout)));
    preencherCedente(motor);
    motor.Cedente.Modalidade = QStringLiteral("01");
    TTitulo &t =
        novoTitulo(motor, QString::fromLatin1(c.carteira), QString::fromLatin1(c.nossoNumero),
                   EncodeDate(2025, 3, 20), Currency::fromInt(150));
    const QString codigo = motor.Banco.MontarCodigoBarras(t);
    const QString linha = motor.Banco.MontarLinhaDigitavel(codigo, t);
    const QString arquivo = motor.GerarPDF(0);
    const QString simples = simplificado(textoPdf(arquivo));
    // The check digit is part of the expected text and can be a letter, as in "748-X". For 341 it
    // is 7: 1 x 2 + 4 x 3 + 3 x 4 = 26 leaves 4, and 11 - 4 = 7.
    EXPECT_EQ(simples.count(QString::fromLatin1(c.numeroBanco)), 2);
    EXPECT_EQ(simples.count(linha), 1) << linha.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral(" CIP ")));
    EXPECT_EQ(decodificarCodigoBarras(arquivo), codigo);
    // Removes the page so that the next case cannot pass by reading this one's file.
    QFile::remove(arquivo);
  }
}

// An error of the bank layout (here Sicoob refusing a wallet for the barcode) reaches the
// caller before anything is written.
TEST_F(TBoletoPDFTest, BankLayoutErrorWritesNoFile) {
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBancoob);
  preencherCedente(motor);
  novoTitulo(motor, QStringLiteral("2"), QStringLiteral("123"), EncodeDate(2025, 3, 20),
             Currency::fromInt(10));
  const QString erro = mensagemErro([&] { motor.GerarPDF(0); });
  // Only the beginning is compared, so the details after it may change without breaking the test.
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Carteira Inválida."))) << erro.toStdString();
  // The title is made by novoTitulo directly, without the helper's "NF" number, so the file would
  // carry a different number from the other tests.
  EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/boleto_1234.pdf")));
}

// The support utility draws its titles with this renderer, one page each, in the file named.
TEST(TarvioUtilBoletoPdf, WritesOnePagePerTitle) {
  const QString util = QStringLiteral(TARVIO_UTIL_BINARY);
  // Stops with a hint when the utility has not been built, instead of failing later on a process
  // that never started.
  ASSERT_TRUE(QFileInfo(util).isExecutable()) << "build tarvio-util first: " << util.toStdString();
  tarvio::testing::TempRoot pasta;
  const QString destino = pasta.path() + QStringLiteral("/titulos.pdf");
  QProcess processo;
  processo.start(util, {QStringLiteral("boleto"),
                        QStringLiteral(TARVIO_FIXTURES_DIR "/boleto/bradesco.ini"),
                        QStringLiteral("--pdf"), destino});
  // Exit code and output are read only after the process has ended; the wait is limited to 60
  // seconds.
  ASSERT_TRUE(processo.waitForFinished(60000));
  const QString erro = QString::fromUtf8(processo.readAllStandardError());
  // The utility's error output is attached, since the exit code alone would not tell why it
  // failed.
  ASSERT_EQ(processo.exitCode(), 0) << erro.toStdString();
  const QStringList linhas = QString::fromUtf8(processo.readAllStandardOutput()).split('\n');
  ASSERT_TRUE(linhas.contains("PDF: " + destino));
  EXPECT_EQ(infoPdf(destino, QStringLiteral("Pages")), "3");
  // The second line of output holds the first title's barcode after its label. Only the first page
  // is rendered for decoding, so the two belong to the same title, and the other two pages are
  // merely counted.
  EXPECT_EQ(decodificarCodigoBarras(destino),
            linhas[1].mid(QStringLiteral("CodigoBarras: ").size()));
}
