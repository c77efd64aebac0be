/*
 * Writes small PDFs with DocumentoPdf and reads them back with external tools, so text, fonts and
 * page sizes are judged by other programs. A document hands out its pages, text and shapes are
 * drawn on them in the units of kMilimetros, and gravar writes the file at the end. The second
 * test makes the drawing or the writing fail and compares the bytes of an earlier file, which must
 * not change.
 */
#include "platform/pdf/DocumentoPdf.h"

#include "PdfTools.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "platform/pdf/PaginaPdf.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::platform::pdf;
using tarvio::testing::executarFerramenta;
using tarvio::testing::infoPdf;
using tarvio::testing::textoPdf;

namespace {

// Drawn in millimetres from a 10 mm margin.
const Sistema kMilimetros{kPontosPorMilimetro, QPointF(10, 10) * kPontosPorMilimetro};

// Runs the action and gives the message of the exception it raised, or an empty string if it
// raised none.
QString mensagem(const std::function<void()> &acao) {
  try {
    acao();
  } catch (const tarvio::base::Exception &e) {
    return e.message();
  }
  return QString();
}

// A file that cannot be opened reads as empty, so callers must first make sure that they have real
// content to compare.
QByteArray conteudoDe(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DocumentoPdf, StandardFontsCarryPortugueseTextOnPortraitAndLandscapePages) {
  tarvio::testing::TempRoot pasta;
  const QString arquivo = pasta.path() + QStringLiteral("/doc.pdf");
  {
    DocumentoPdf documento;
    documento.setTitulo(QStringLiteral("Relatório de conferência"));
    PaginaPdf retrato = documento.novaPaginaA4(Orientacao::Retrato, kMilimetros);
    // The dash and the euro sign exist in WinAnsi but not in Latin-1, so a plain Latin-1
    // conversion would lose them.
    retrato.texto(QRectF(0, 0, 100, 10), QStringLiteral("Ação à vista – 1.234,56 €"),
                  Fonte::Helvetica, 4, Qt::AlignLeft, Linhas::Uma);
    // 30 / 2.4 leaves room for 12 letters, and even the shortest pair of neighbours, the last two
    // words, needs 15 with its space.
    retrato.texto(QRectF(0, 20, 30, 30), QStringLiteral("primeira segunda terceira quarta"),
                  Fonte::Courier, 4, Qt::AlignLeft, Linhas::Varias);
    retrato.retangulo(QRectF(0, 20, 30, 30), 0.2);
    retrato.barra(QRectF(0, 60, 1, 10));
    PaginaPdf paisagem = documento.novaPaginaA4(Orientacao::Paisagem, kMilimetros);
    paisagem.texto(QRectF(0, 0, 250, 10), QStringLiteral("PÁGINA DEITADA"), Fonte::HelveticaNegrito,
                   5, Qt::AlignHCenter, Linhas::Uma);
    documento.gravar(arquivo);
  }
  const QStringList paginas = textoPdf(arquivo, false).split(QLatin1Char('\f'));
  // A form feed after the last page would give an empty third piece, so the count is only a
  // minimum.
  ASSERT_GE(paginas.size(), 2);
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Ação à vista – 1.234,56 €")));
  // Four words in a 30 mm box at 4 mm Courier (2.4 mm a letter): one word a line.
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("primeira\nsegunda\nterceira\nquarta")))
      << paginas[0].toStdString();
  EXPECT_TRUE(paginas[1].contains(QStringLiteral("PÁGINA DEITADA")));
  EXPECT_EQ(infoPdf(arquivo, QStringLiteral("Title")), QStringLiteral("Relatório de conferência"));
  EXPECT_EQ(infoPdf(arquivo, QStringLiteral("Pages")), "2");
  // pdfinfo pads its columns with blanks; simplified reduces each run to one, so the lines can be
  // matched as fixed text.
  const QString tamanhos = executarFerramenta(QStringLiteral("pdfinfo"),
                                              {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("2"), arquivo})
                               .simplified();
  // A4 is 210 x 297 mm, and 210 / 25.4 x 72 gives 595.276 points. The landscape page swaps the two
  // sides.
  EXPECT_TRUE(tamanhos.contains(QStringLiteral("Page 1 size: 595.276 x 841.89 pts (A4)")));
  EXPECT_TRUE(tamanhos.contains(QStringLiteral("Page 2 size: 841.89 x 595.276 pts (A4)")))
      << tamanhos.toStdString();
  // Nothing embedded: the three standard fonts in WinAnsi.
  const QString fontes = executarFerramenta(QStringLiteral("pdffonts"), {arquivo});
  // Blanks and the type must follow the name, so the row of Helvetica-Bold cannot pass for that of
  // Helvetica. The final "no" is the column for embedded fonts.
  for (const char *nome : {"Helvetica ", "Courier ", "Helvetica-Bold "})
    EXPECT_TRUE(QRegularExpression(QStringLiteral("%1\\s+Type 1\\s+WinAnsi\\s+no")
                                       .arg(QString::fromLatin1(nome).trimmed()))
                    .match(fontes)
                    .hasMatch())
        << nome << fontes.toStdString();
}

// A libharu error becomes ours, and a document that fails is never written over the old file.
TEST(DocumentoPdf, LibraryAndWriteErrorsLeaveThePreviousFile) {
  tarvio::testing::TempRoot pasta;
  const QString arquivo = pasta.path() + QStringLiteral("/doc.pdf");
  {
    DocumentoPdf documento;
    documento.novaPaginaA4(Orientacao::Retrato, kMilimetros);
    documento.gravar(arquivo);
  }
  const QByteArray anterior = conteudoDe(arquivo);
  // Without this check, two failed reads would compare as equal and the test would prove nothing.
  ASSERT_TRUE(anterior.startsWith("%PDF-"));

  // 300 mm type: 850 points, beyond libharu's limit of 600.
  const QString erro = mensagem([&] {
    DocumentoPdf documento;
    PaginaPdf pagina = documento.novaPaginaA4(Orientacao::Retrato, kMilimetros);
    pagina.texto(QRectF(0, 0, 10, 10), QStringLiteral("x"), Fonte::Helvetica, 300, Qt::AlignLeft,
                 Linhas::Uma);
    // gravar stays inside the action so that a document written in spite of the error would show
    // in the comparison below.
    documento.gravar(arquivo);
  });
  EXPECT_EQ(erro.toStdString(), "Erro da biblioteca PDF (libharu): código 0x1050, detalhe 850");
  EXPECT_EQ(conteudoDe(arquivo), anterior);

  // A damaged logo fails the document with a message, where libharu's own reader would abort.
  const QString png = mensagem([&] {
    DocumentoPdf documento;
    PaginaPdf pagina = documento.novaPaginaA4(Orientacao::Retrato, kMilimetros);
    // The eight signature bytes are right and only what follows is broken, so looking at the
    // signature alone would not catch it.
    pagina.imagemPng(QRectF(0, 0, 10, 10), QByteArray("\x89PNG\r\n\x1a\n truncado"));
    documento.gravar(arquivo);
  });
  EXPECT_TRUE(png.startsWith(QStringLiteral("Imagem PNG inválida: "))) << png.toStdString();
  EXPECT_EQ(conteudoDe(arquivo), anterior);

  // Here the document itself is sound and only its destination is missing: the folder is not
  // created, and the message carries the full path.
  const QString semPasta = pasta.path() + QStringLiteral("/sem/pasta.pdf");
  EXPECT_EQ(mensagem([&] {
              DocumentoPdf documento;
              documento.novaPaginaA4(Orientacao::Retrato, kMilimetros);
              documento.gravar(semPasta);
            }),
            QStringLiteral("Erro ao gravar o arquivo PDF: ") + semPasta);
}
