/*
 * Renders sample invoices to PDF and reads the result back as text, page data and decoded
 * barcodes, so the checks cover what a reader or scanner would get. The samples come from one
 * stored XML, used as it is or wrapped with a protocol, and the tests then alter the parsed object
 * before printing. Covered are the content of a single page, the warning texts, continuation
 * pages, landscape and refusal of unsuitable documents. The last test checks the barcode encoder
 * alone, module by module.
 */
#include "nfe_engine/danfe/DanfePDF.h"

#include "PdfTools.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/danfe/CodigoBarras128.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <numeric>

using namespace tarvio::nfe_engine;
using tarvio::testing::codigosDeBarrasPdf;
using tarvio::testing::executarFerramenta;
using tarvio::testing::infoPdf;
using tarvio::testing::textoPdf;

namespace {

QString fixture(const char *nome) {
  QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/") + QString::fromLatin1(nome));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
  return QString::fromUtf8(f.readAll());
}

// The builder's golden NF-e, read back by the reader.
TNFe notaDeVenda() {
  TNFe nfe;
  nfe.SetXMLString(fixture("venda-regime-normal.xml"));
  return nfe;
}

// The same NF-e as the authority returns it, inside nfeProc with its protocol, in production
// (where the recipient's name is its own, not the homologation notice).
TNFe notaAutorizada() {
  QString nfe = fixture("venda-regime-normal.xml");
  // Done before wrapping, so it touches only the invoice; the protocol added below carries its own
  // environment value.
  nfe.replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>1</tpAmb>"));
  nfe.replace(QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
              QStringLiteral("CLIENTE EXEMPLO LTDA"));
  const QString proc =
      QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
      nfe +
      QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009"
                     "</verAplic><chNFe>35260311222333000181550010000003211123456788</chNFe>"
                     "<dhRecbto>2026-03-10T14:31:07-03:00</dhRecbto><nProt>135260000000987"
                     "</nProt><digVal>vFL68WETQ+mvj1aJAMDx+oVi928=</digVal><cStat>100</cStat>"
                     "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>");
  TNFe lida;
  lida.SetXMLString(proc);
  return lida;
}

// Returns a path inside the caller's temporary folder, which must stay alive while the PDF is
// read.
QString gravar(const TNFe &nfe, const tarvio::testing::TempRoot &pasta, const char *nome) {
  const QString caminho = pasta.path() + QLatin1Char('/') + QString::fromLatin1(nome);
  danfe::gravarDanfePdf(nfe, caminho);
  return caminho;
}

QStringList paginas(const QString &pdf) {
  // Each page's text ends with a form feed, so splitting leaves an empty piece after the last one.
  // It is dropped, or the page count would be one too high.
  QStringList p = textoPdf(pdf).split(QLatin1Char('\f'));
  if (!p.isEmpty() && p.last().trimmed().isEmpty())
    p.removeLast();
  return p;
}

} // namespace

// Values from tests/fixtures/nfe/venda-regime-normal.xml, as the DANFE writes them (decimal comma,
// CNPJ and key punctuated as the manual shows them).
TEST(DanfePDF, GoldenSaleShowsKeyPartiesItemsAndTotalsAndItsBarcodeDecodes) {
  tarvio::testing::TempRoot pasta;
  const QString pdf = gravar(notaDeVenda(), pasta, "danfe.pdf");
  // Collapses the runs of spaces and line breaks that come from the page layout, so that phrases
  // of several words can be found.
  const QString texto = textoPdf(pdf).simplified();
  for (const char *esperado : {
           "3526 0311 2223 3300 0181 5500 1000 0003 2111 2345 6788", // key
           "Nº 000.000.321", "SÉRIE 001", "EMPRESA TESTE LTDA", "11.222.333/0001-81",
           "99.887.766/0001-05", "110042490114", "VENDA", "AVENIDA PAULISTA, 1000", "01310-100",
           "001 Venc. 10/04/2026 R$ 100,00",
           // totals: vBC, vICMS, vBCST, vST, vProd, vFrete, vDesc, vOutro, vIPI, vTotTrib, vNF
           "213,68", "38,46", "110,00", "5,94", "250,00", "30,00", "10,01", "4,50", "75,50",
           "290,45", "SEM VALOR FISCAL", // homologation
       })
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
  // Every item: code, NCM, O/CST, CFOP, unit, quantity, unit value, total value.
  const char *itens[][3] = {{"P1", "000", "100,00"}, {"P2", "010", "50,00"},
                            {"P3", "020", "40,00"},  {"P4", "060", "20,00"},
                            {"P5", "070", "30,00"},  {"P6", "090", "10,00"}};
  for (const auto &item : itens) {
    // The value pattern appears twice because the quantity is 1, which makes unit value and total
    // equal: P1 reads 1,0000 100,00 100,00. Matching the whole row proves that the columns belong
    // to the same item.
    const QRegularExpression linha(
        QStringLiteral("%1 PRODUTO 73181500 %2 5102 UN 1,0000 %3 %3 ")
            .arg(QLatin1String(item[0]), QLatin1String(item[1]), QLatin1String(item[2])));
    EXPECT_TRUE(linha.match(texto).hasMatch()) << item[0];
  }
  // Decoding the drawn bars proves more than finding the printed digits, since the two could
  // differ.
  EXPECT_EQ(codigosDeBarrasPdf(pdf, QStringLiteral("code128")),
            "35260311222333000181550010000003211123456788");
  EXPECT_EQ(infoPdf(pdf, QStringLiteral("Pages")), "1");
  // A4 upright in points: 210 mm is 595.276 and 297 mm is 841.89.
  EXPECT_TRUE(infoPdf(pdf, QStringLiteral("Page size")).startsWith("595.276 x 841.89"));
}

TEST(DanfePDF, AuthorisedDocumentShowsItsProtocolAndNoWarning) {
  tarvio::testing::TempRoot pasta;
  const QString texto = textoPdf(gravar(notaAutorizada(), pasta, "danfe.pdf")).simplified();
  EXPECT_TRUE(texto.contains(QStringLiteral("135260000000987 - 10/03/2026 14:31:07")));
  EXPECT_FALSE(texto.contains(QStringLiteral("SEM VALOR FISCAL")));

  TNFe semProtocolo = notaAutorizada();
  // Removes only the protocol while the document stays in production, so the warning must come
  // from the missing protocol and not from the test environment.
  semProtocolo.procNFe = TProcNFe();
  const QString marcado = textoPdf(gravar(semProtocolo, pasta, "sem.pdf")).simplified();
  EXPECT_TRUE(marcado.contains(QStringLiteral("SEM PROTOCOLO DE AUTORIZAÇÃO - SEM VALOR FISCAL")));
}

// 120 items: each on exactly one page, in order, the totals and additional data on the first
// page only, every page with the header, the key's barcode and its sheet number.
TEST(DanfePDF, LongDocumentRunsOntoContinuationPages) {
  TNFe nfe = notaAutorizada();
  nfe.Ide.tpImp = TnfTipoImpressao::tiRetrato;
  // Must be a copy: the collection is cleared on the next line and a reference into it would
  // dangle.
  const TDetCollectionItem modelo = nfe.Det[0];
  nfe.Det.Clear();
  for (int i = 1; i <= 120; ++i) {
    TDetCollectionItem &d = nfe.Det.Add(modelo);
    d.Prod.nItem = i;
    // Three digits with leading zeros, item 7 becoming COD007, so that the fixed-width pattern
    // below finds every code.
    d.Prod.cProd = QStringLiteral("COD%1").arg(i, 3, 10, QLatin1Char('0'));
  }
  tarvio::testing::TempRoot pasta;
  const QString pdf = gravar(nfe, pasta, "longa.pdf");
  const QStringList folhas = paginas(pdf);
  // With three or more pages there is at least one that is neither first nor last. The assertion
  // also stops the test before the page loop if the text is too short.
  ASSERT_GE(folhas.size(), 3);
  EXPECT_EQ(infoPdf(pdf, QStringLiteral("Pages")), QString::number(folhas.size()));
  const QRegularExpression codigo(QStringLiteral("\\bCOD(\\d{3})\\b"));
  std::vector<int> vistos;
  for (int f = 0; f < folhas.size(); ++f) {
    const QString &folha = folhas[f];
    EXPECT_TRUE(folha.contains(QStringLiteral("FOLHA %1/%2").arg(f + 1).arg(folhas.size()))) << f;
    EXPECT_TRUE(
        folha.contains(QStringLiteral("3526 0311 2223 3300 0181 5500 1000 0003 2111 2345 6788")));
    // Comparing with f == 0 checks both sides: the block must be present on the first page and
    // absent from the others.
    EXPECT_EQ(folha.contains(QStringLiteral("V. TOTAL DA NOTA")), f == 0) << f;
    EXPECT_EQ(folha.contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES")), f == 0) << f;
    EXPECT_EQ(folha.contains(QStringLiteral("RECEBEMOS DE")), f == 0) << f;
    for (const QRegularExpressionMatch &m : codigo.globalMatch(folha))
      vistos.push_back(m.captured(1).toInt());
  }
  std::vector<int> esperados(120);
  std::iota(esperados.begin(), esperados.end(), 1);
  // Equality with 1 to 120 rules out lost, repeated and reordered items at once, even across page
  // breaks.
  EXPECT_EQ(vistos, esperados);
}

TEST(DanfePDF, LandscapeWhenThePrintTypeAsks) {
  TNFe nfe = notaDeVenda();
  nfe.Ide.tpImp = TnfTipoImpressao::tiPaisagem;
  tarvio::testing::TempRoot pasta;
  const QString pdf = gravar(nfe, pasta, "paisagem.pdf");
  // The same A4 measures with width and height exchanged.
  EXPECT_TRUE(infoPdf(pdf, QStringLiteral("Page size")).startsWith("841.89 x 595.276"));
  const QString texto = textoPdf(pdf).simplified();
  for (const char *codigo : {"P1 ", "P2 ", "P3 ", "P4 ", "P5 ", "P6 "})
    EXPECT_TRUE(texto.contains(QString::fromLatin1(codigo))) << codigo;
  // The barcode is decoded again because the landscape layout must also leave it readable.
  EXPECT_EQ(codigosDeBarrasPdf(pdf, QStringLiteral("code128")),
            "35260311222333000181550010000003211123456788");
}

TEST(DanfePDF, RefusesWhatIsNotAModel55DocumentBeforeWriting) {
  tarvio::testing::TempRoot pasta;
  const QString caminho = pasta.path() + QStringLiteral("/nao.pdf");
  struct Case {
    // A plain function pointer is enough, as the lambdas capture nothing. Each receives a fresh
    // note, so the changes do not add up.
    void (*mudar)(TNFe &);
    const char *mensagem;
  } cases[] = {
      {[](TNFe &n) { n.Ide.modelo = 65; }, "O documento não é uma NF-e modelo 55"},
      {[](TNFe &n) { n.infNFe.ID = QStringLiteral("NFe123"); },
       "A NF-e não tem chave de acesso válida"},
  };
  for (const Case &c : cases) {
    TNFe nfe = notaDeVenda();
    c.mudar(nfe);
    try {
      danfe::gravarDanfePdf(nfe, caminho);
      // Reached only if no exception was thrown; without it, a document wrongly accepted would
      // skip the message check unnoticed.
      ADD_FAILURE() << c.mensagem;
    } catch (const tarvio::base::Exception &e) {
      EXPECT_EQ(e.message().toStdString(), c.mensagem);
    }
    // Both cases use the same path, so the refusal must come before the file is created.
    EXPECT_FALSE(QFile::exists(caminho));
  }
}

// CODE-128 set C: start C, 22 pairs of digits, the check character and the stop pattern make
// 11 + 22 × 11 + 11 + 13 = 277 modules; start C is bars 2, 1 and 3 wide with spaces 1 and 2.
TEST(CodigoBarras128, AccessKeyTakesCodeSetC) {
  const danfe::SimboloLinear s =
      danfe::codificarCode128(QStringLiteral("35260311222333000181550010000003211123456788"));
  EXPECT_EQ(s.modulos, 277);
  ASSERT_GE(s.barras.size(), 3u);
  // Positions follow from adding bars and spaces: bar 0 to 2, space 1, bar at 3, space 2, bar at
  // 6. That bar ends at 9 and a space of 2 completes the 11 modules of the start character.
  EXPECT_EQ(s.barras[0].inicio, 0);
  EXPECT_EQ(s.barras[0].largura, 2);
  EXPECT_EQ(s.barras[1].inicio, 3);
  EXPECT_EQ(s.barras[1].largura, 1);
  EXPECT_EQ(s.barras[2].inicio, 6);
  EXPECT_EQ(s.barras[2].largura, 3);
  // The stop pattern takes the last 13 modules, from 264 on. A trailing space counted in the width
  // would leave this sum below 277.
  EXPECT_EQ(s.barras.back().inicio + s.barras.back().largura, 277); // stop ends on a bar
}
